// A window system for tests: records every box, answers boxes from a script
// and fails the running test when a box appears that the script did not
// expect, or when an expected box never appeared.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/window_system.h"

namespace pelmo::testing {

struct ShownBox {
  std::string text;     // code page 1250, as shown
  std::string caption;  // code page 1250
  MsgButtons buttons;
  MsgIcon icon;
};

class ScriptedWindowSystem : public WindowSystem {
 public:
  ScriptedWindowSystem();  // installs itself
  ~ScriptedWindowSystem() override;

  // The next box is expected and answered with this button.
  void ExpectBox(MsgResult answer = MsgResult::Ok);
  // Answers for successive IsKeyDown(key) queries; once used up, the key is up.
  void ScriptKeyStates(Key key, std::vector<bool> states);

  const std::vector<ShownBox>& boxes() const { return boxes_; }
  // Every change of the busy cursor in order (true = on).
  const std::vector<bool>& busyChanges() const { return busyChanges_; }
  bool busy() const { return !busyChanges_.empty() && busyChanges_.back(); }
  // "window/control" for a control, "window" for a whole window.
  const std::vector<std::string>& repaints() const { return repaints_; }

  MsgResult ShowMessage(const std::string& text, const std::string& caption, MsgButtons buttons,
                        MsgIcon icon) override;
  void SetBusyCursor(bool busy) override;
  bool IsKeyDown(Key key) override;
  void RepaintControl(const std::string& window, const std::string& control) override;
  void RepaintWindow(const std::string& window) override;

 private:
  InstalledWindowSystem installed_;
  std::deque<MsgResult> answers_;
  std::deque<bool> deleteKey_;
  std::vector<ShownBox> boxes_;
  std::vector<bool> busyChanges_;
  std::vector<std::string> repaints_;
};

// Readable form of a code page 1250 text for failure messages.
std::string Readable(const std::string& cp1250Text);

}  // namespace pelmo::testing
