// What the Windows controls draw of their own accord, set to the windows'
// design. The controls keep their designed sizes without a style of ours.
#include <windows.h>
#include <wx/dcscreen.h>
#include <wx/iconbndl.h>

#include "gui/screen_look.h"

namespace pelmo {
namespace {

HWND HandleOf(wxWindow& widget) { return static_cast<HWND>(widget.GetHandle()); }

}  // namespace

// An edit control with both scroll-bar styles shows both bars always, greyed
// while its text does not need them.
void ShowBothScrollBars(wxWindow& memo, bool both) {
  if (both) ::ShowScrollBar(HandleOf(memo), SB_BOTH, TRUE);
}

void HideFocusFrame(wxWindow& widget) {
  ::SendMessageW(HandleOf(widget), WM_UPDATEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS), 0);
}

void LoadCompactStyle() {}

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
