// Colours as the window logic names them: a fixed RGB value or one of the
// desktop's system colours, which the view looks up when it draws.
#pragma once

namespace pelmo {

enum class SystemColour { None, ButtonFace, Window, WindowText, Highlight };

struct Colour {
  SystemColour system = SystemColour::None;
  int red = 0;
  int green = 0;
  int blue = 0;

  static constexpr Colour Rgb(int r, int g, int b) { return {SystemColour::None, r, g, b}; }
  static constexpr Colour Of(SystemColour colour) { return {colour, 0, 0, 0}; }
  friend constexpr bool operator==(const Colour&, const Colour&) = default;
};

// How far apart two RGB colours are for the eye: the ratio of their
// relative luminances (each plus 0.05), 1 to 21.
double ContrastRatio(const Colour& a, const Colour& b);

// The least a caption needs against its face to be read.
inline constexpr double kLegibleContrast = 4.5;

// A disabled caption's colour on this face: the face's own colour moved
// towards black or white (whichever lies farther) just far enough to be
// read, so that it still looks greyed beside an enabled caption.
Colour DisabledTextOn(const Colour& face);

// The pale cream of read-only lists and memos.
inline constexpr Colour kCream = Colour::Rgb(255, 251, 240);
// The window face ("button face") of dialogs and disabled fields.
inline constexpr Colour kWindowFace = Colour::Of(SystemColour::ButtonFace);

}  // namespace pelmo
