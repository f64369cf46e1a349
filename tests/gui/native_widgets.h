// What the window tests read from the toolkit below wx: the screen they
// show on, the pixels it draws, where it put each widget, what a widget's
// text needs, and the state of fields and buttons that wx does not tell.
// The GTK form in native_widgets.cpp, the Windows form in windows/.
#pragma once

#include <optional>
#include <string>

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/textctrl.h>
#include <wx/window.h>

namespace pelmo::testing {

// Brings up the screen the test process's windows show on, for the rest of
// the process; the reason where there is none.
std::optional<std::string> StartTestScreen();

// Hands the toolkit what it has pending: input, drawing, layout.
void LetToolkitRun();

// Whether the window has become the active one, as the system tells its
// windows (a window's logic starts over as it becomes active).
bool IsActiveWindow(const wxWindow& top);

// The window as the system's window manager brings it to the front.
void PresentWindow(wxWindow& top);

// Where the toolkit drew the widget, from its parent's corner as the design
// counts it (a window's client area, a panel's outer edge). A hidden widget
// has no place on the screen; then where wx keeps it.
wxPoint OffsetInParent(const wxWindow& widget);

// The widget on the screen, its border included.
wxRect ScreenRectOf(const wxWindow& widget);

// The widget's corner in the client area of its window; nullopt while it is
// not on the screen.
std::optional<wxPoint> OffsetInClient(wxWindow& top, const wxWindow& widget);

// Pixels of the screen per point of the window's coordinates.
int ScreenScaleOf(wxWindow& top);

// The pixels drawn in this part of the window's client area, at the
// screen's scale; an empty image when the window is not on the screen.
wxImage DrawnPixels(wxWindow& top, const wxRect& inClient);

// The window's client area is drawn at the scaling the run asked for.
void ExpectDrawnAtAskedScale(wxWindow& top);

// The smallest size in which the toolkit shows the widget's text whole,
// wrapped into the width it was given where it wraps.
wxSize NeededForText(const wxWindow& widget);

// The character a password field shows for each of its characters; nullopt
// where it shows the text.
std::optional<wchar_t> PasswordCharacter(const wxTextCtrl& field);

// Whether a button draws a focus frame while it has the focus.
bool ShowsFocusFrame(const wxWindow& button);

// Both scroll bars of a multi-line field show always, also while its text
// does not need them.
void ExpectBothScrollBarsAlways(const wxWindow& memo);

// How far a static text's box may reach into the control the design puts
// after it, in pixels: its last pixels are the last glyph's side bearing,
// no ink. GDI rounds each glyph's advance to whole pixels, so that a text
// may measure a pixel or two more than where the design saw it end.
int StaticTextOverhang();

// The file type screenshots are saved in, and its name's ending.
wxBitmapType ScreenshotType();
const char* ScreenshotExtension();

}  // namespace pelmo::testing
