// The text viewer: its memo over the button panel.
#include <wx/textctrl.h>

#include "gui/logic_window.h"
#include "gui/modal_views.h"
#include "gui/screen_text.h"
#include "ui/Form_MemoRead.h"

namespace pelmo {
namespace {

class MemoReadDialog : public LogicDialog {
 public:
  MemoReadDialog(wxWindow* owner, WxWindowSystem& windowSystem, TFormMemoRead& logic)
      : LogicDialog(owner, windowSystem, logic, logic.controls(), {.style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER}),
        logic_(logic) {
    widgets().Widget(kMemoReadMemo1.name)->SetBackgroundColour(ToWx(kMemoReadMemoColour));
    static_cast<wxTextCtrl*>(widgets().Widget(kMemoReadMemo1.name))->SetEditable(false);
  }

 private:
  void ShowWindowState() override { SetTitle(ToScreen(logic_.caption())); }

  void PlaceFrame() override {
    const WindowFrame& frame = logic_.frame();
    SetSize(frame.width, frame.height);
    if (frame.centredOverOwner) {
      CentreOnParent();
    } else {
      Move(frame.left, frame.top);
    }
    if (logic_.memoFillsClient()) {
      const wxSize client = GetClientSize();
      widgets().Widget(kMemoReadMemo1.name)->SetSize(0, 0, client.GetWidth(), client.GetHeight() - kMemoReadPanelHeight);
      widgets().Widget(kMemoReadPanel.name)
          ->SetSize(0, client.GetHeight() - kMemoReadPanelHeight, client.GetWidth(), kMemoReadPanelHeight);
    }
  }

  TFormMemoRead& logic_;
};

}  // namespace

ModalResult ShowMemoReadView(WxWindowSystem& windowSystem, WindowLogic& logic, wxWindow* owner) {
  MemoReadDialog dialog(owner, windowSystem, static_cast<TFormMemoRead&>(logic));
  return dialog.Run(logic);
}

}  // namespace pelmo
