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

// The pale cream of read-only lists and memos.
inline constexpr Colour kCream = Colour::Rgb(255, 251, 240);
// The window face ("button face") of dialogs and disabled fields.
inline constexpr Colour kWindowFace = Colour::Of(SystemColour::ButtonFace);

}  // namespace pelmo
