// A window system for tests: records every box and window, answers boxes,
// modal windows and the open-files dialog from a script, and fails the
// running test when something appears that the script did not expect, or
// when something expected never appeared.
//
// A modal window's dialogue is data: the events the user causes, in order.
//
//   screen.ExpectModal("TFormMenu", {KeyDown(kMenuItems, vk::Down), Click(kMenuItems, 2)});
//   screen.ExpectModal("TFormMemo", {Inspect<TFormMemo>([](TFormMemo& m) { ... }),
//                                    SelectRow(kGrid, 1), Click(kCbOK)});
//
// The window receives Activate first; a window still open after its last
// scripted event, or closed while events remain, fails the test. Windows
// opened from inside a window take the next script in the queue.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/control_table.h"
#include "platform/window_system.h"

namespace pelmo::testing {

struct ShownBox {
  std::string text;     // code page 1250, as shown
  std::string caption;  // code page 1250
  MsgButtons buttons;
  MsgIcon icon;
};

// One step of a modal dialogue: events to deliver, or a look at the window.
struct ModalStep {
  std::vector<UiEvent> events;
  std::function<void(WindowLogic&)> inspect;
};

ModalStep Click(const ControlSpec& control, int index = -1);
ModalStep DoubleClick(const ControlSpec& control);
ModalStep KeyDown(const ControlSpec& control, int key, Modifiers modifiers = {}, int index = -1);
ModalStep Enter(const ControlSpec& control, int index = -1);
ModalStep Exit(const ControlSpec& control);
ModalStep SelectRow(const ControlSpec& control, int row);
ModalStep ChangeText(const ControlSpec& control, std::string cp1250Text);
// One Char event per byte.
ModalStep Type(const ControlSpec& control, std::string_view cp1250Text);
ModalStep CloseBox();
ModalStep Event(UiEvent event);

// Runs a check on the window as it stands at this point of the dialogue.
template <class Window>
ModalStep Inspect(std::function<void(Window&)> check) {
  ModalStep step;
  step.inspect = [check](WindowLogic& window) {
    auto* typed = dynamic_cast<Window*>(&window);
    if (typed == nullptr) {
      ADD_FAILURE() << "inspected window " << window.WindowName() << " is not of the expected class";
      return;
    }
    check(*typed);
  };
  return step;
}

class ScriptedWindowSystem : public WindowSystem {
 public:
  ScriptedWindowSystem();  // installs itself
  ~ScriptedWindowSystem() override;

  // The next box is expected and answered with this button.
  void ExpectBox(MsgResult answer = MsgResult::Ok);
  // The next modal window is expected to be this one and is played this way.
  void ExpectModal(std::string windowName, std::vector<ModalStep> steps);
  // The next open-files dialog is expected; nullopt answers it as cancelled.
  void ExpectOpenFiles(std::optional<std::vector<std::string>> cp1250Paths);
  // Answers for successive IsKeyDown(key) queries; once used up, the key is up.
  void ScriptKeyStates(Key key, std::vector<bool> states);

  // Screen metrics; the defaults are a common desktop at 96 dpi.
  void SetWorkArea(ScreenRect area) { workArea_ = area; }
  void SetCaptionHeight(int height) { captionHeight_ = height; }
  void SetScreenDpi(int dpi) { dpi_ = dpi; }
  void SetOsVersion(OsVersion version) { osVersion_ = version; }
  void SetMainWindowHandle(std::uintptr_t handle) { mainWindow_ = handle; }
  // Texts measure this many pixels per byte, bold and normal, at 9 points;
  // each point more adds one pixel per byte.
  void SetCharWidths(int normal, int bold) {
    normalCharWidth_ = normal;
    boldCharWidth_ = bold;
  }

  const std::vector<ShownBox>& boxes() const { return boxes_; }
  // Names of the modal windows in the order they were shown.
  const std::vector<std::string>& windows() const { return windows_; }
  const std::vector<OpenFilesRequest>& openFilesRequests() const { return openFilesRequests_; }
  // Every change of the busy cursor in order (true = on).
  const std::vector<bool>& busyChanges() const { return busyChanges_; }
  bool busy() const { return !busyChanges_.empty() && busyChanges_.back(); }
  // "window/control" for a control, "window" for a whole window.
  const std::vector<std::string>& repaints() const { return repaints_; }
  // Every timing set, in order; the last one is in force.
  const std::vector<TooltipTiming>& tooltipTimings() const { return tooltipTimings_; }
  TooltipTiming tooltipTiming() const { return tooltipTiming_; }
  const std::vector<std::string>& topmostWindows() const { return topmost_; }

  MsgResult ShowMessage(const std::string& text, const std::string& caption, MsgButtons buttons,
                        MsgIcon icon) override;
  ModalResult ShowModal(WindowLogic& window) override;
  OpenFilesAnswer OpenFiles(const OpenFilesRequest& request) override;
  void SetBusyCursor(bool busy) override;
  bool IsKeyDown(Key key) override;
  void RepaintControl(const std::string& window, const std::string& control) override;
  void RepaintWindow(const std::string& window) override;
  int TextWidth(std::string_view cp1250Text, const TextFont& font) override;
  ScreenRect WorkArea() override { return workArea_; }
  int CaptionHeight() override { return captionHeight_; }
  int ScreenDpi() override { return dpi_; }
  OsVersion OperatingSystemVersion() override { return osVersion_; }
  TooltipTiming GetTooltipTiming() override { return tooltipTiming_; }
  void SetTooltipTiming(const TooltipTiming& timing) override;
  void MakeTopmost(std::string_view window) override;
  std::uintptr_t MainWindowHandle() override { return mainWindow_; }

 private:
  struct ModalScript {
    std::string windowName;
    std::vector<ModalStep> steps;
  };

  InstalledWindowSystem installed_;
  std::deque<MsgResult> answers_;
  std::deque<ModalScript> modals_;
  std::deque<std::optional<std::vector<std::string>>> openFilesAnswers_;
  std::deque<bool> deleteKey_;
  std::vector<ShownBox> boxes_;
  std::vector<std::string> windows_;
  std::vector<OpenFilesRequest> openFilesRequests_;
  std::vector<bool> busyChanges_;
  std::vector<std::string> repaints_;
  std::vector<TooltipTiming> tooltipTimings_;
  std::vector<std::string> topmost_;
  ScreenRect workArea_{0, 0, 1280, 984};
  int captionHeight_ = 23;
  int dpi_ = 96;
  OsVersion osVersion_{10, 0};
  std::uintptr_t mainWindow_ = 0;
  int normalCharWidth_ = 6;
  int boldCharWidth_ = 7;
  TooltipTiming tooltipTiming_{};
};

// Readable form of a code page 1250 text for failure messages.
std::string Readable(const std::string& cp1250Text);

}  // namespace pelmo::testing
