#include "tests/support/scripted_window_system.h"

#include <gtest/gtest.h>

#include "platform/utf8_edge.h"

namespace pelmo::testing {

std::string Readable(const std::string& cp1250Text) {
  std::string out;
  for (const char c : Cp1250ToUtf8(cp1250Text)) {
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

ScriptedWindowSystem::ScriptedWindowSystem() : installed_(*this) {}

ScriptedWindowSystem::~ScriptedWindowSystem() {
  if (!answers_.empty()) {
    ADD_FAILURE() << answers_.size() << " expected message box(es) never appeared";
  }
}

void ScriptedWindowSystem::ExpectBox(MsgResult answer) { answers_.push_back(answer); }

void ScriptedWindowSystem::ScriptKeyStates(Key key, std::vector<bool> states) {
  if (key == Key::Delete) deleteKey_.assign(states.begin(), states.end());
}

MsgResult ScriptedWindowSystem::ShowMessage(const std::string& text, const std::string& caption,
                                            MsgButtons buttons, MsgIcon icon) {
  boxes_.push_back({text, caption, buttons, icon});
  if (answers_.empty()) {
    ADD_FAILURE() << "unexpected message box \"" << Readable(caption) << "\": " << Readable(text);
    return MsgResult::Cancel;
  }
  const MsgResult answer = answers_.front();
  answers_.pop_front();
  return answer;
}

void ScriptedWindowSystem::SetBusyCursor(bool busy) { busyChanges_.push_back(busy); }

bool ScriptedWindowSystem::IsKeyDown(Key key) {
  if (key != Key::Delete || deleteKey_.empty()) return false;
  const bool down = deleteKey_.front();
  deleteKey_.pop_front();
  return down;
}

void ScriptedWindowSystem::RepaintControl(const std::string& window, const std::string& control) {
  repaints_.push_back(window + "/" + control);
}

void ScriptedWindowSystem::RepaintWindow(const std::string& window) { repaints_.push_back(window); }

}  // namespace pelmo::testing
