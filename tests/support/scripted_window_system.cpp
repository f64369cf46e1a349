#include "tests/support/scripted_window_system.h"

#include "tests/support/ui_events.h"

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
  for (const ModalScript& script : modals_) {
    ADD_FAILURE() << "expected window " << script.windowName << " never appeared";
  }
  if (!openFilesAnswers_.empty()) {
    ADD_FAILURE() << openFilesAnswers_.size() << " expected open-files dialog(s) never appeared";
  }
}

void ScriptedWindowSystem::ExpectBox(MsgResult answer) { answers_.push_back(answer); }

void ScriptedWindowSystem::ExpectModal(std::string windowName, std::vector<ModalStep> steps) {
  modals_.push_back({std::move(windowName), std::move(steps)});
}

void ScriptedWindowSystem::ExpectOpenFiles(std::optional<std::vector<std::string>> cp1250Paths) {
  openFilesAnswers_.push_back(std::move(cp1250Paths));
}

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

ModalResult ScriptedWindowSystem::ShowModal(WindowLogic& window) {
  const std::string name(window.WindowName());
  windows_.push_back(name);
  if (modals_.empty()) {
    ADD_FAILURE() << "unexpected window " << name;
    return ModalResult::Cancel;
  }
  ModalScript script = std::move(modals_.front());
  modals_.pop_front();
  if (script.windowName != name) {
    ADD_FAILURE() << "window " << name << " appeared where " << script.windowName << " was expected";
    return ModalResult::Cancel;
  }
  window.HandleEvent(UiEvent{UiEventKind::Activate});
  for (std::size_t step = 0; step < script.steps.size(); ++step) {
    if (script.steps[step].inspect) script.steps[step].inspect(window);
    for (const UiEvent& event : script.steps[step].events) {
      if (window.Closed()) {
        ADD_FAILURE() << "window " << name << " closed before step " << step + 1 << " of its script";
        return window.modalResult();
      }
      window.HandleEvent(event);
    }
  }
  if (!window.Closed()) {
    ADD_FAILURE() << "window " << name << " still open after its script";
    return ModalResult::Cancel;
  }
  return window.modalResult();
}

OpenFilesAnswer ScriptedWindowSystem::OpenFiles(const OpenFilesRequest& request) {
  openFilesRequests_.push_back(request);
  if (openFilesAnswers_.empty()) {
    ADD_FAILURE() << "unexpected open-files dialog \"" << Readable(request.title) << "\"";
    return {};
  }
  std::optional<std::vector<std::string>> answer = std::move(openFilesAnswers_.front());
  openFilesAnswers_.pop_front();
  if (!answer) return {};
  return OpenFilesAnswer{true, std::move(*answer), {}};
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

int ScriptedWindowSystem::TextWidth(std::string_view cp1250Text, const TextFont& font) {
  const int perByte = (font.bold ? boldCharWidth_ : normalCharWidth_) + (font.points - 9);
  return static_cast<int>(cp1250Text.size()) * perByte;
}

void ScriptedWindowSystem::SetTooltipTiming(const TooltipTiming& timing) {
  tooltipTiming_ = timing;
  tooltipTimings_.push_back(timing);
}

void ScriptedWindowSystem::MakeTopmost(std::string_view window) { topmost_.emplace_back(window); }

namespace {
ModalStep Single(UiEvent event) { return ModalStep{{std::move(event)}, {}}; }

}  // namespace

ModalStep Click(const ControlSpec& control, int index) { return Single(EventOn(UiEventKind::Click, control, index)); }
ModalStep DoubleClick(const ControlSpec& control) { return Single(EventOn(UiEventKind::DoubleClick, control)); }
ModalStep Enter(const ControlSpec& control, int index) { return Single(EventOn(UiEventKind::Enter, control, index)); }
ModalStep Exit(const ControlSpec& control) { return Single(EventOn(UiEventKind::Exit, control)); }
ModalStep SelectRow(const ControlSpec& control, int row) { return Single(EventOn(UiEventKind::SelectRow, control, row)); }

ModalStep KeyDown(const ControlSpec& control, int key, Modifiers modifiers, int index) {
  UiEvent event = EventOn(UiEventKind::KeyDown, control, index);
  event.key = key;
  event.modifiers = modifiers;
  return Single(std::move(event));
}

ModalStep ChangeText(const ControlSpec& control, std::string cp1250Text) {
  UiEvent event = EventOn(UiEventKind::Change, control);
  event.text = std::move(cp1250Text);
  return Single(std::move(event));
}

ModalStep Type(const ControlSpec& control, std::string_view cp1250Text) {
  ModalStep step;
  for (const char c : cp1250Text) step.events.push_back(CharOn(control, c));
  return step;
}

ModalStep CloseBox() { return Single(UiEvent{UiEventKind::CloseBox}); }
ModalStep Event(UiEvent event) { return Single(std::move(event)); }

}  // namespace pelmo::testing
