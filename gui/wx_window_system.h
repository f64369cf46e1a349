// The window system of the wx program: message boxes, modal windows, the
// open-files dialog, the keyboard state, repainting while a run blocks the
// loop, and the screen's metrics.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/window_system.h"

class wxWindow;

namespace pelmo {

// A window on the screen whose controls a blocked run may repaint.
class ShownWindow {
 public:
  virtual ~ShownWindow() = default;
  virtual wxWindow* Frame() = 0;
  // Copies the logic's state of one control, or of all, to the widgets.
  virtual void ShowControlState(std::string_view control) = 0;
  virtual void ShowState() = 0;
};

class WxWindowSystem : public WindowSystem {
 public:
  // Shows one kind of window modally over its owner until its logic closes.
  using ModalView = std::function<ModalResult(WindowLogic& window, wxWindow* owner)>;

  void AddModalView(std::string_view windowName, ModalView view);
  void WindowShown(std::string_view windowName, ShownWindow& window);
  void WindowGone(std::string_view windowName);

  MsgResult ShowMessage(const std::string& text, const std::string& caption, MsgButtons buttons,
                        MsgIcon icon) override;
  ModalResult ShowModal(WindowLogic& window) override;
  OpenFilesAnswer OpenFiles(const OpenFilesRequest& request) override;
  void SetBusyCursor(bool busy) override;
  bool IsKeyDown(Key key) override;
  void RepaintControl(const std::string& window, const std::string& control) override;
  void RepaintWindow(const std::string& window) override;
  int TextWidth(std::string_view cp1250Text, const TextFont& font) override;
  ScreenRect WorkArea() override;
  int CaptionHeight() override;
  int ScreenDpi() override;
  OsVersion OperatingSystemVersion() override;
  TooltipTiming GetTooltipTiming() override;
  void SetTooltipTiming(const TooltipTiming& timing) override;
  void MakeTopmost(std::string_view window) override;
  std::uintptr_t MainWindowHandle() override;

 private:
  // The window that owns a box or a modal window: the one shown last.
  wxWindow* Owner() const;
  ShownWindow* Find(std::string_view windowName) const;

  std::map<std::string, ModalView, std::less<>> modalViews_;
  std::map<std::string, ShownWindow*, std::less<>> shown_;
  std::vector<ShownWindow*> shownOrder_;
  TooltipTiming tooltipTiming_;
};

}  // namespace pelmo
