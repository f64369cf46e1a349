// The window system of a run without a window: message boxes go to the
// terminal as text (UTF-8, the caption as a heading) and every question
// takes the answer its caller decides for it. Nothing else can be shown:
// windows and the open-files dialog are cancelled at once. A stop signal
// (app/stop_signals.h) stands for the Delete key, so that Ctrl-C stops a
// run between recipients as Delete does in the window.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "platform/window_system.h"

namespace pelmo {

class TerminalWindowSystem : public WindowSystem {
 public:
  // Texts in code page 1250, as the window logic shows them.
  using Answer = std::function<MsgResult(const std::string& text, const std::string& caption, MsgButtons buttons)>;
  TerminalWindowSystem(std::FILE* out, Answer answer);

  MsgResult ShowMessage(const std::string& text, const std::string& caption, MsgButtons buttons,
                        MsgIcon icon) override;
  ModalResult ShowModal(WindowLogic& window) override;
  OpenFilesAnswer OpenFiles(const OpenFilesRequest& request) override;
  void SetBusyCursor(bool) override {}
  bool IsKeyDown(Key key) override;
  void RepaintControl(const std::string&, const std::string&) override {}
  void RepaintWindow(const std::string&) override {}
  int TextWidth(std::string_view cp1250Text, const TextFont& font) override;
  ScreenRect WorkArea() override;
  int CaptionHeight() override;
  int ScreenDpi() override;
  OsVersion OperatingSystemVersion() override;
  TooltipTiming GetTooltipTiming() override { return tooltipTiming_; }
  void SetTooltipTiming(const TooltipTiming& timing) override { tooltipTiming_ = timing; }
  void MakeTopmost(std::string_view) override {}

 private:
  std::FILE* out_;
  Answer answer_;
  TooltipTiming tooltipTiming_;
};

// A box's text for the terminal: UTF-8, every CR LF, lone CR and lone LF a "\n".
std::string TerminalText(const std::string& cp1250Text);

}  // namespace pelmo
