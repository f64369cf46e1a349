// The buttons' pictures as the screen asks for them: drawn at the size of
// each scaling, each its own picture, on a transparent ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <wx/image.h>

#include "gui/button_pictures.h"
#include "tests/gui/wx_fixture.h"

namespace pelmo::testing {
namespace {

constexpr Picture kPictures[] = {Picture::SaveToList, Picture::AttachFile, Picture::FileList, Picture::RecipientList,
                                 Picture::Settings};

struct Coverage {
  int opaque = 0;
  int transparent = 0;
};

Coverage CoverageOf(const wxImage& image) {
  Coverage coverage;
  const unsigned char* alpha = image.GetAlpha();
  for (int i = 0; alpha && i < image.GetWidth() * image.GetHeight(); ++i) {
    if (alpha[i] > 200) ++coverage.opaque;
    if (alpha[i] == 0) ++coverage.transparent;
  }
  return coverage;
}

using ButtonPictures = WxTest;

// A scaled screen gets a picture drawn at its own size, not a small one
// blown up; a picture covers part of its square and leaves the rest to the
// button's face.
TEST_F(ButtonPictures, EachScalingGetsAPictureDrawnAtItsSize) {
  constexpr int kSide = 20;
  for (const Picture picture : kPictures) {
    wxBitmapBundle bundle = PictureBundle(picture, kSide);
    for (const double scale : {1.0, 1.5, 2.0}) {
      const int side = static_cast<int>(std::lround(kSide * scale));
      SCOPED_TRACE(::testing::Message() << "picture " << static_cast<int>(picture) << " at " << scale);
      EXPECT_EQ(bundle.GetPreferredBitmapSizeAtScale(scale), wxSize(side, side));
      const wxBitmap bitmap = bundle.GetBitmap(wxSize(side, side));
      ASSERT_EQ(bitmap.GetSize(), wxSize(side, side));
      const Coverage coverage = CoverageOf(bitmap.ConvertToImage());
      EXPECT_GT(coverage.opaque, side * side / 10);
      EXPECT_GT(coverage.transparent, side * side / 10);
    }
  }
}

TEST_F(ButtonPictures, NoTwoPicturesAreTheSame) {
  std::vector<wxImage> drawn;
  for (const Picture picture : kPictures) {
    drawn.push_back(PictureBundle(picture, 20).GetBitmap(wxSize(20, 20)).ConvertToImage());
  }
  for (std::size_t a = 0; a < drawn.size(); ++a) {
    for (std::size_t b = a + 1; b < drawn.size(); ++b) {
      const std::size_t bytes = 20 * 20;
      const bool same = std::equal(drawn[a].GetAlpha(), drawn[a].GetAlpha() + bytes, drawn[b].GetAlpha()) &&
                        std::equal(drawn[a].GetData(), drawn[a].GetData() + 3 * bytes, drawn[b].GetData());
      EXPECT_FALSE(same) << "pictures " << a << " and " << b;
    }
  }
}

}  // namespace
}  // namespace pelmo::testing
