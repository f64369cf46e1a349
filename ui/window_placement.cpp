#include "ui/window_placement.h"

namespace pelmo {
namespace {

constexpr int kMenuFrameExtraHeight = 11;
constexpr int kMenuFrameExtraWidth = 51;
constexpr int kMenuFrameBottomMargin = 50;

bool IsWindows7Or8(const OsVersion& os) { return os.major == 6 && (os.minor == 1 || os.minor == 2); }
bool LargeFonts(const PlacementScreen& screen) { return screen.dpi == 120; }

}  // namespace

PlacementScreen CurrentPlacementScreen() {
  WindowSystem& system = Screen();
  return {system.WorkArea(), system.CaptionHeight(), system.ScreenDpi(), system.OperatingSystemVersion()};
}

ClientSize ClientOfOuter(int outerWidth, int outerHeight, const PlacementScreen& screen) {
  return {outerWidth - 2 * kFrameBorder, outerHeight - screen.captionHeight - 2 * kFrameBorder};
}

ClientSize ClientOfOuter(int outerWidth, int outerHeight) {
  return ClientOfOuter(outerWidth, outerHeight, CurrentPlacementScreen());
}

void PlaceWindow(int& anchorLeft, int& anchorTop, WindowFrame& window, bool menuFrame, int width,
                 int height, const PlacementScreen& screen) {
  const int workBottom = screen.workArea.bottom;
  int margin = 0;
  if (menuFrame) {
    window.height = height + screen.captionHeight + kMenuFrameExtraHeight;
    window.width = width + kMenuFrameExtraWidth;
    margin = kMenuFrameBottomMargin;
  } else {
    window.height = height;
    window.width = width;
  }
  if (workBottom < window.height) {
    // Too tall for the screen: it scrolls instead, with room for the bar.
    window.resizable = true;
    window.height = workBottom - 100;
    window.width += screen.os.major == 6 ? 27 : 20;
  }
  if (anchorLeft == 0 && anchorTop == 0) {
    window.centredOverOwner = true;
    return;
  }
  window.centredOverOwner = false;

  if (anchorLeft < 0) anchorLeft = 20;
  window.left = anchorLeft == 0 ? screen.workArea.right / 2 - window.width / 2 : anchorLeft;
  if (window.left < 0) window.left = 10;

  if (anchorTop + window.height > workBottom) anchorTop = workBottom - window.height - 10;
  if (anchorTop < 0) anchorTop = 20;
  window.top = anchorTop == 0 ? workBottom / 2 - window.height / 2 : anchorTop;
  // No room below the anchor: open above it.
  if (workBottom - height - margin < anchorTop) window.top = anchorTop - height - margin;
  if (window.top < 0) window.top = 10;
}

void PlaceWindow(int& anchorLeft, int& anchorTop, WindowFrame& window, bool menuFrame, int width,
                 int height) {
  PlaceWindow(anchorLeft, anchorTop, window, menuFrame, width, height, CurrentPlacementScreen());
}

int ScreenWorkAreaHeight() { return Screen().WorkArea().bottom; }
int CaptionHeight() { return Screen().CaptionHeight(); }

int HeightHelperA(int a, int b, const PlacementScreen& screen) {
  return a + b + screen.captionHeight + (LargeFonts(screen) ? 35 : 25) + (IsWindows7Or8(screen.os) ? 10 : 0);
}

int HeightHelperB(int a, int b, const PlacementScreen& screen) {
  return a + b + 25 + (LargeFonts(screen) ? 20 : 0) + (IsWindows7Or8(screen.os) ? 10 : 0);
}

int HeightHelperA(int a, int b) { return HeightHelperA(a, b, CurrentPlacementScreen()); }
int HeightHelperB(int a, int b) { return HeightHelperB(a, b, CurrentPlacementScreen()); }

}  // namespace pelmo
