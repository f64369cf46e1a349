// The rule that sizes and places a secondary window relative to an anchor
// point, and the two height helpers of the main window. Pure arithmetic over
// the window system's values, so that it can be checked without a screen.
#pragma once

#include "platform/window_system.h"

namespace pelmo {

// A window's frame as its logic holds it; the view applies it.
struct WindowFrame {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool resizable = false;
  // Left and top are the window system's: centred over the owner window.
  bool centredOverOwner = false;
};

// The values of the window system that the rule reads.
struct PlacementScreen {
  ScreenRect workArea;
  int captionHeight = 0;
  int dpi = 96;
  OsVersion os;
};

// The values of the window system in place.
PlacementScreen CurrentPlacementScreen();

// The sizes the rule and the windows' logic work with are outer sizes, as
// the windows' own system counts them: caption and border included. What a
// window's controls have is its client area, less the caption and a fixed
// dialog's border on each side.
struct ClientSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const ClientSize&, const ClientSize&) = default;
};
inline constexpr int kFrameBorder = 3;
ClientSize ClientOfOuter(int outerWidth, int outerHeight, const PlacementScreen& screen);
ClientSize ClientOfOuter(int outerWidth, int outerHeight);

// Sizes and positions the window; may write back new anchor values. The menu
// frame flag adds room for the menu picker's caption and margins.
void PlaceWindow(int& anchorLeft, int& anchorTop, WindowFrame& window, bool menuFrame, int width,
                 int height, const PlacementScreen& screen);
void PlaceWindow(int& anchorLeft, int& anchorTop, WindowFrame& window, bool menuFrame, int width,
                 int height);

// The bottom edge of the work area.
int ScreenWorkAreaHeight();
int CaptionHeight();

// Heights the main window computes for the parts it shows.
int HeightHelperA(int a, int b, const PlacementScreen& screen);
int HeightHelperB(int a, int b, const PlacementScreen& screen);
int HeightHelperA(int a, int b);
int HeightHelperB(int a, int b);

}  // namespace pelmo
