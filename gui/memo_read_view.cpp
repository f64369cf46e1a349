// The text viewer: its memo over the button panel.
#include <wx/textctrl.h>

#include "gui/logic_window.h"
#include "gui/modal_views.h"
#include "gui/screen_look.h"
#include "gui/screen_text.h"
#include "ui/Form_MemoRead.h"

namespace pelmo {
namespace {

class MemoReadDialog : public LogicDialog {
 public:
  MemoReadDialog(wxWindow* owner, WxWindowSystem& windowSystem, TFormMemoRead& logic)
      : LogicDialog(owner, windowSystem, logic, logic.controls(), {.style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER}),
        logic_(logic) {
    ShowBackground(*widgets().Widget(kMemoReadMemo1.name), kMemoReadMemoColour);
    static_cast<wxTextCtrl*>(widgets().Widget(kMemoReadMemo1.name))->SetEditable(false);
  }

 private:
  // The frame changes as the viewer becomes active (the caller's size).
  void ShowWindowState() override {
    SetTitle(ToScreen(logic_.caption()));
    ShowBothScrollBars(*widgets().Widget(kMemoReadMemo1.name), logic_.memoBothScrollBars());
    if (GetClientSize() != FromDIP(ClientSizeOf(logic_))) PlaceFrame();
  }

  static wxSize ClientSizeOf(const TFormMemoRead& logic) { return {logic.client().width, logic.client().height}; }

  void PlaceFrame() override {
    const WindowFrame& frame = logic_.frame();
    SetClientSize(FromDIP(ClientSizeOf(logic_)));
    if (frame.centredOverOwner) {
      CentreOnParent();
    } else {
      Move(FromDIP(wxPoint(frame.left, frame.top)));
    }
  }

  TFormMemoRead& logic_;
};

}  // namespace

ModalResult ShowMemoReadView(WxWindowSystem& windowSystem, TFormMemoRead& logic, wxWindow* owner) {
  MemoReadDialog dialog(owner, windowSystem, logic);
  return dialog.Run(logic);
}

}  // namespace pelmo
