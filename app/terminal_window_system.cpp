#include "app/terminal_window_system.h"

#include "app/stop_signals.h"
#include "platform/text_file.h"
#include "platform/utf8_edge.h"

namespace pelmo {
namespace {

const char* ButtonName(MsgResult result) {
  switch (result) {
    case MsgResult::Ok:
      return "OK";
    case MsgResult::Cancel:
      return "Storno";
    case MsgResult::Yes:
      return "Ano";
    case MsgResult::No:
      return "Ne";
  }
  return "";
}

// A terminal's character cell, in the pixels the window logic reckons with.
constexpr int kCellWidth = 7;

}  // namespace

TerminalWindowSystem::TerminalWindowSystem(std::FILE* out, Answer answer) : out_(out), answer_(std::move(answer)) {}

std::string TerminalText(const std::string& cp1250Text) {
  std::string text;
  for (const std::string_view line : SplitLineViews(cp1250Text)) text += Cp1250ToUtf8(line) + "\n";
  return text;
}

MsgResult TerminalWindowSystem::ShowMessage(const std::string& text, const std::string& caption, MsgButtons buttons,
                                            MsgIcon) {
  const MsgResult result = answer_(text, caption, buttons);
  std::string shown = "\n== " + Cp1250ToUtf8(caption) + " ==\n" + TerminalText(text);
  if (buttons != MsgButtons::Ok) shown += std::string("-> ") + ButtonName(result) + "\n";
  std::fputs(shown.c_str(), out_);
  std::fflush(out_);
  return result;
}

ModalResult TerminalWindowSystem::ShowModal(WindowLogic&) { return ModalResult::Cancel; }

OpenFilesAnswer TerminalWindowSystem::OpenFiles(const OpenFilesRequest&) { return {}; }

bool TerminalWindowSystem::IsKeyDown(Key key) { return key == Key::Delete && StopSignalArrived(); }

int TerminalWindowSystem::TextWidth(std::string_view cp1250Text, const TextFont&) {
  return static_cast<int>(cp1250Text.size()) * kCellWidth;
}

ScreenRect TerminalWindowSystem::WorkArea() { return {0, 0, 1024, 768}; }

int TerminalWindowSystem::CaptionHeight() { return 0; }

int TerminalWindowSystem::ScreenDpi() { return 96; }

OsVersion TerminalWindowSystem::OperatingSystemVersion() { return {}; }

}  // namespace pelmo
