// What the Windows controls draw of their own accord, set to the windows'
// design. The controls keep their designed sizes without a style of ours.
#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>
#include <wx/dcscreen.h>
#include <wx/iconbndl.h>

#include "gui/screen_look.h"

namespace pelmo {
namespace {

HWND HandleOf(wxWindow& widget) { return static_cast<HWND>(widget.GetHandle()); }

// A pressed button's own handling takes the focus; this one presses it
// without: the capture, the pressed look while the pointer is over it, and
// the click as the button itself reports one to its parent.
LRESULT CALLBACK FocuslessPress(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  const auto pointerInside = [&] {
    RECT face;
    ::GetClientRect(button, &face);
    const POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    return ::PtInRect(&face, at) != FALSE;
  };
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      ::SetCapture(button);
      ::SendMessageW(button, BM_SETSTATE, TRUE, 0);
      return 0;
    case WM_MOUSEMOVE:
      if (::GetCapture() == button) ::SendMessageW(button, BM_SETSTATE, pointerInside(), 0);
      break;
    case WM_LBUTTONUP:
      if (::GetCapture() != button) break;
      ::ReleaseCapture();
      if (pointerInside()) {
        ::SendMessageW(::GetParent(button), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(button), BN_CLICKED),
                       reinterpret_cast<LPARAM>(button));
      }
      return 0;
    case WM_CAPTURECHANGED: ::SendMessageW(button, BM_SETSTATE, FALSE, 0); break;
    case WM_NCDESTROY: ::RemoveWindowSubclass(button, FocuslessPress, 0); break;
  }
  return ::DefSubclassProc(button, message, wParam, lParam);
}

// The buttons draw themselves (owner-drawn, as wx makes a button with
// colours of its own). Windows draws a disabled caption in the system's
// grey: this one is drawn as enabled, in the colour the button was given
// for its disabled state. The focus frame, once hidden, stays hidden
// whatever the window's keyboard cues say.
class DesignedButton : public wxButton {
 public:
  using wxButton::wxButton;

  void HideFocusFrame() { focusFrameHidden_ = true; }

  bool MSWOnDraw(WXDRAWITEMSTRUCT* item) override {
    DRAWITEMSTRUCT shown = *reinterpret_cast<DRAWITEMSTRUCT*>(item);
    if (!IsThisEnabled() && UseForegroundColour()) shown.itemState &= ~UINT(ODS_DISABLED | ODS_GRAYED);
    if (focusFrameHidden_) shown.itemState &= ~UINT(ODS_FOCUS);
    return wxButton::MSWOnDraw(reinterpret_cast<WXDRAWITEMSTRUCT*>(&shown));
  }

 private:
  bool focusFrameHidden_ = false;
};

}  // namespace

wxButton* NewButton(wxWindow* parent, const wxString& caption, const wxPoint& at, const wxSize& size, long style) {
  return new DesignedButton(parent, wxID_ANY, caption, at, size, style);
}

void KeepFocusAway(wxWindow& button) {
  button.DisableFocusFromKeyboard();
  ::SetWindowSubclass(HandleOf(button), FocuslessPress, 0, 0);
}

// An edit control with both scroll-bar styles shows both bars always, greyed
// while its text does not need them.
void ShowBothScrollBars(wxWindow& memo, bool both) {
  if (both) ::ShowScrollBar(HandleOf(memo), SB_BOTH, TRUE);
}

void HideFocusFrame(wxWindow& widget) {
  if (auto* button = dynamic_cast<DesignedButton*>(&widget)) button->HideFocusFrame();
  ::SendMessageW(HandleOf(widget), WM_UPDATEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS), 0);
}

void LoadCompactStyle() {}

// As a dialog's Tab does on Windows: the edit control's whole text selected.
void MoveFocusTo(wxWindow& widget) {
  widget.SetFocus();
  auto* field = dynamic_cast<wxTextCtrl*>(&widget);
  if (field && !field->IsMultiLine()) field->SelectAll();
}

// The icon of the program's resources, in each size the system asks for.
void ShowProgramIcon(wxTopLevelWindow& window) { window.SetIcons(wxIconBundle(L"APPICON", nullptr)); }

// Common controls 6 show a round bullet unless told otherwise.
void ShowPasswordStars(wxTextCtrl& field) {
  ::SendMessageW(HandleOf(field), EM_SETPASSWORDCHAR, WPARAM('*'), 0);
  field.Refresh();
}

// GDI measures whole pixels, as the static texts that show the text do.
int MeasuredTextWidth(const wxString& text, const wxFont& font) {
  wxScreenDC screen;
  screen.SetFont(font);
  return screen.GetTextExtent(text).GetWidth();
}

}  // namespace pelmo
