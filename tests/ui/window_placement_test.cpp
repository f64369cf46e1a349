#include "ui/window_placement.h"

#include <gtest/gtest.h>

#include "tests/support/scripted_window_system.h"

namespace pelmo {
namespace {

constexpr PlacementScreen kDesktop{{0, 0, 1280, 984}, 23, 96, {10, 0}};
constexpr PlacementScreen kVista{{0, 0, 1280, 984}, 23, 96, {6, 0}};
constexpr PlacementScreen kNarrow{{0, 0, 200, 984}, 23, 96, {10, 0}};
constexpr PlacementScreen kOddWidth{{0, 0, 1281, 984}, 23, 96, {10, 0}};
constexpr PlacementScreen kLow{{0, 0, 1280, 300}, 23, 96, {10, 0}};

struct PlacementCase {
  const char* what;
  PlacementScreen screen;
  int anchorLeft, anchorTop;
  bool menuFrame;
  int width, height;
  // expected
  int anchorLeftOut, anchorTopOut;
  WindowFrame frame;
};

class PlaceWindowTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlaceWindowTest, SizesAndPlaces) {
  const PlacementCase& c = GetParam();
  int left = c.anchorLeft;
  int top = c.anchorTop;
  WindowFrame frame{-1, -1, 0, 0};
  PlaceWindow(left, top, frame, c.menuFrame, c.width, c.height, c.screen);
  EXPECT_EQ(left, c.anchorLeftOut);
  EXPECT_EQ(top, c.anchorTopOut);
  EXPECT_EQ(frame.width, c.frame.width);
  EXPECT_EQ(frame.height, c.frame.height);
  EXPECT_EQ(frame.resizable, c.frame.resizable);
  EXPECT_EQ(frame.centredOverOwner, c.frame.centredOverOwner);
  if (!c.frame.centredOverOwner) {
    EXPECT_EQ(frame.left, c.frame.left);
    EXPECT_EQ(frame.top, c.frame.top);
  }
}

// frame: left, top, width, height, resizable, centred over owner
INSTANTIATE_TEST_SUITE_P(
    Rule, PlaceWindowTest,
    ::testing::Values(
        PlacementCase{"anchor 0,0 centres over the owner", kDesktop, 0, 0, false, 467, 478, 0, 0,
                      {0, 0, 467, 478, false, true}},
        PlacementCase{"anchor 0,0 ignores the work area for position", kLow, 0, 0, false, 100, 100, 0, 0,
                      {0, 0, 100, 100, false, true}},
        PlacementCase{"menu frame adds caption, margins", kDesktop, 0, 0, true, 100, 200, 0, 0,
                      {0, 0, 151, 234, false, true}},
        PlacementCase{"explicit anchor", kDesktop, 120, 80, false, 300, 200, 120, 80,
                      {120, 80, 300, 200, false, false}},
        PlacementCase{"taller than the work area", kDesktop, 100, 100, false, 400, 1200, 100, 100,
                      {100, 10, 420, 884, true, false}},
        PlacementCase{"taller on version 6 grows wider", kVista, 100, 100, false, 400, 1200, 100, 100,
                      {100, 10, 427, 884, true, false}},
        PlacementCase{"near the bottom ends 10 above it", kDesktop, 200, 900, false, 300, 200, 200, 774,
                      {200, 774, 300, 200, false, false}},
        PlacementCase{"menu near the bottom opens above the anchor", kDesktop, 200, 900, true, 100, 200, 200,
                      740, {200, 490, 151, 234, false, false}},
        PlacementCase{"negative anchor left becomes 20", kDesktop, -5, 100, false, 300, 200, 20, 100,
                      {20, 100, 300, 200, false, false}},
        PlacementCase{"anchor left 0 centres horizontally", kDesktop, 0, 100, false, 301, 200, 0, 100,
                      {490, 100, 301, 200, false, false}},
        PlacementCase{"halves round towards zero", kOddWidth, 0, 100, false, 301, 200, 0, 100,
                      {490, 100, 301, 200, false, false}},
        PlacementCase{"negative computed left becomes 10", kNarrow, 0, 100, false, 500, 200, 0, 100,
                      {10, 100, 500, 200, false, false}},
        PlacementCase{"negative anchor top becomes 20", kDesktop, 50, -30, false, 300, 200, 50, 20,
                      {50, 20, 300, 200, false, false}},
        PlacementCase{"anchor top 0 centres vertically", kDesktop, 50, 0, false, 300, 200, 50, 0,
                      {50, 392, 300, 200, false, false}},
        PlacementCase{"negative computed top becomes 10", kLow, 50, 250, false, 300, 350, 50, 90,
                      {50, 10, 320, 200, true, false}}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) {
      std::string name;
      for (const char* p = info.param.what; *p != '\0'; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      }
      return name;
    });

struct HeightCase {
  int dpi;
  OsVersion os;
  int helperA;
  int helperB;
};

TEST(HeightHelpers, FollowDpiAndWindowsVersion) {
  const HeightCase cases[] = {
      {96, {10, 0}, 100 + 50 + 23 + 25, 100 + 50 + 25},
      {120, {10, 0}, 100 + 50 + 23 + 35, 100 + 50 + 25 + 20},
      {96, {6, 1}, 100 + 50 + 23 + 25 + 10, 100 + 50 + 25 + 10},
      {96, {6, 2}, 100 + 50 + 23 + 25 + 10, 100 + 50 + 25 + 10},
      {120, {6, 1}, 100 + 50 + 23 + 35 + 10, 100 + 50 + 25 + 20 + 10},
      {96, {6, 0}, 100 + 50 + 23 + 25, 100 + 50 + 25},
      {96, {6, 3}, 100 + 50 + 23 + 25, 100 + 50 + 25},
      {144, {5, 1}, 100 + 50 + 23 + 25, 100 + 50 + 25},
  };
  for (const HeightCase& c : cases) {
    const PlacementScreen screen{{0, 0, 1280, 984}, 23, c.dpi, c.os};
    EXPECT_EQ(HeightHelperA(100, 50, screen), c.helperA) << c.dpi << " dpi, " << c.os.major << "." << c.os.minor;
    EXPECT_EQ(HeightHelperB(100, 50, screen), c.helperB) << c.dpi << " dpi, " << c.os.major << "." << c.os.minor;
  }
}

TEST(HeightHelpers, ReadTheWindowSystemInPlace) {
  testing::ScriptedWindowSystem screen;
  screen.SetCaptionHeight(30);
  screen.SetScreenDpi(120);
  screen.SetOsVersion({6, 1});
  screen.SetWorkArea({0, 0, 1600, 860});
  EXPECT_EQ(HeightHelperA(10, 20), 10 + 20 + 30 + 35 + 10);
  EXPECT_EQ(HeightHelperB(10, 20), 10 + 20 + 25 + 20 + 10);
  EXPECT_EQ(ScreenWorkAreaHeight(), 860);
  EXPECT_EQ(CaptionHeight(), 30);
}

}  // namespace
}  // namespace pelmo
