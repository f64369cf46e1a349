// Checks of a window on the screen against its logic: every widget of the
// control table where the logic's state puts it, at its size, with its
// caption, text, tooltip, visibility and enabling, its declared looks, and
// a minimum size that fits the designed one, so that no text is clipped.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <span>
#include <string_view>

#include <wx/colour.h>
#include <wx/window.h>

#include "platform/colour.h"
#include "platform/control_look.h"
#include "platform/control_picture.h"
#include "platform/control_table.h"

namespace pelmo::testing {

// Controls named in placedByView are left out: the view sizes them to the
// window (a memo that fills the client area).
void ExpectLayout(wxWindow& top, const ControlStates& states, std::span<const ControlLook> looks = {},
                  std::initializer_list<std::string_view> placedByView = {});

// Each shown button of the list has a picture drawn on its face: beside its
// caption, ink that reaches well beyond the caption's own width. The window
// must be drawn through (as after a screenshot).
void ExpectPictures(wxWindow& top, std::span<const ControlPicture> pictures);

// How far a button's caption stands from the left and from the right edge
// of its face, as drawn; nullopt where the face shows no ink.
struct CaptionMargins {
  int left = 0;
  int right = 0;
};
std::optional<CaptionMargins> CaptionMarginsOf(wxWindow& top, wxWindow& button);

// Inside the window's client area, also where its parent is larger.
void ExpectInsideClient(const wxWindow& top, const wxWindow& widget, const std::string& what);

// Each shown, disabled button or check box of the list has a caption that
// stands out of its face by the legible contrast, as drawn.
void ExpectLegibleWhenDisabled(wxWindow& top, std::span<const ControlSpec* const> controls);

// A widget's minimum size fits inside the size it was given.
void ExpectFits(const wxWindow& widget, const char* what);

void ExpectColour(const wxColour& shown, const Colour& expected, const char* what);
void ExpectBold(const wxWindow& widget, bool bold, const char* what);

}  // namespace pelmo::testing
