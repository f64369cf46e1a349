// Disabled captions stay legible on every face.
#include <gtest/gtest.h>

#include "platform/colour.h"

namespace pelmo::testing {
namespace {

TEST(Colour, ContrastRatioRunsFromOneToTwentyOne) {
  EXPECT_DOUBLE_EQ(ContrastRatio(Colour::Rgb(0, 0, 0), Colour::Rgb(255, 255, 255)), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(Colour::Rgb(255, 255, 255), Colour::Rgb(0, 0, 0)), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(Colour::Rgb(154, 154, 154), Colour::Rgb(154, 154, 154)), 1.0);
  EXPECT_NEAR(ContrastRatio(Colour::Rgb(118, 118, 118), Colour::Rgb(255, 255, 255)), 4.54, 0.01);
}

// The faces of the windows: the grey send button, the red cancel button,
// the window face, a menu item, white, black and a dark blue.
TEST(Colour, ADisabledCaptionIsLegibleYetCloseToItsFace) {
  for (const Colour face : {Colour::Rgb(154, 154, 154), Colour::Rgb(255, 128, 128), Colour::Rgb(246, 245, 244),
                            Colour::Rgb(255, 204, 153), Colour::Rgb(255, 255, 255), Colour::Rgb(0, 0, 0),
                            Colour::Rgb(0, 0, 128)}) {
    SCOPED_TRACE(::testing::Message() << face.red << "," << face.green << "," << face.blue);
    const Colour text = DisabledTextOn(face);
    EXPECT_GE(ContrastRatio(text, face), kLegibleContrast);
    // Not black or white where a grey does: it still looks disabled.
    EXPECT_LT(ContrastRatio(text, face), kLegibleContrast + 0.5);
  }
}

}  // namespace
}  // namespace pelmo::testing
