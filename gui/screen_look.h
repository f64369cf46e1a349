// How the windows look on the screen: the logic's colours as the toolkit's,
// the windows' font and the compact widget style. What the toolkit leaves to
// the system (scroll bars, focus frames, password characters, the widget
// style, text measuring) is in native_look.cpp, with its Windows form in
// windows/.
//
// The windows' font: Arial as designed; on Linux fontconfig puts the
// metric-compatible Liberation Sans in its place, so the pixel layout holds.
#pragma once

#include <wx/button.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include "platform/colour.h"

namespace pelmo {

wxColour ToWx(const Colour& colour);

// A control's whole background. The text of a multi-line field has none of
// its own: the toolkit would give the text it takes the field's colour of
// that moment, which then stays as the focus colour changes.
void ShowBackground(wxWindow& widget, const Colour& colour);

inline constexpr int kWindowFontPoints = 8;

// A button's or check box's caption: the theme's colour while enabled; while
// disabled one that stays legible on the control's face, where the theme's
// pale grey would vanish on a coloured face.
void ShowCaptionColour(wxWindow& widget, bool enabled);

// A multi-line field that always shows both scroll bars, as a memo with both
// does on Windows, or each only while its text needs it.
void ShowBothScrollBars(wxWindow& memo, bool both);

// A button that shows no dotted frame while it has the focus.
inline constexpr char kNoFocusFrameClass[] = "pelmo-no-focus-frame";
void HideFocusFrame(wxWindow& widget);

// A push button (style as wxButton's) whose caption keeps, while disabled,
// the colour ShowCaptionColour gives it: Windows draws a disabled caption
// in the system's grey whatever its colour.
wxButton* NewButton(wxWindow* parent, const wxString& caption, const wxPoint& at, const wxSize& size, long style);

wxFont WindowFont(int points = kWindowFontPoints, bool bold = false);

// Keeps the toolkit's widgets at the designed sizes: GTK's theme pads
// entries and buttons beyond them, which would clip their text.
void LoadCompactStyle();

// A button that neither Tab nor a click gives the focus: the focus stays
// in the field where it was.
void KeepFocusAway(wxWindow& button);

// The focus moved on by the program, as the keyboard moves it: a field
// entered so shows its whole text selected, which typing replaces.
void MoveFocusTo(wxWindow& widget);

// The program's icon in the window's caption and the task bar.
void ShowProgramIcon(wxTopLevelWindow& window);

// A password field shows "*" for each character.
void ShowPasswordStars(wxTextCtrl& field);

// The width of a text in the font, in screen pixels, rounded up so that a
// box of this width shows the whole text.
int MeasuredTextWidth(const wxString& text, const wxFont& font);

}  // namespace pelmo
