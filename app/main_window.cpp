#include "app/FormMail.h"
#include "platform/window_system.h"

namespace pelmo {

TMorvMail::TMorvMail(std::vector<std::optional<std::string>> arguments, TFormMemo& formMemo)
    : arguments_(std::move(arguments)),
      formMemo_(formMemo),
      controls_(main_window::kMorvMailControls),
      caption_(main_window::kMainWindowCaption),
      clock_([] { return std::chrono::steady_clock::now(); }) {
  SetUpFields();
}

TMorvMail::~TMorvMail() = default;

std::string TMorvMail::Subject() const { return Control(main_window::kLePredmet).text; }

std::string TMorvMail::MessageText() const { return Control(main_window::kMemoZprava).text; }

void TMorvMail::Repaint(const ControlSpec& control) {
  Screen().RepaintControl(std::string(main_window::kMainWindow), std::string(control.name));
}

void TMorvMail::RepaintWindow() { Screen().RepaintWindow(std::string(main_window::kMainWindow)); }

void TMorvMail::EndProgram() { Close(ModalResult::Cancel); }

}  // namespace pelmo
