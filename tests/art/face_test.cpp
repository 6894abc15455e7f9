// The face picture against what is drawn over it: the readout's start-up "0.", the
// close box at rest and the title strip match the face beneath them, so nothing
// shifts when they draw.
// (What the pictures look like, the generator test pins byte for byte.)
#include <gtest/gtest.h>

#include "art/pictures.h"
#include "layout/places.h"
#include "tests/xpm/xpm_reader.h"

namespace deskcalc {
namespace {

using testing::ReadPicture;
using testing::XpmPicture;

class FaceTest : public ::testing::Test {
 protected:
  // `picture` is w x h and, pixel for pixel, the face at left, top.
  void ExpectFaceUnder(const XpmPicture& picture, int left, int top, int w, int h) const {
    ASSERT_EQ(picture.w, w);
    ASSERT_EQ(picture.h, h);
    for (int y = 0; y < picture.h; ++y) {
      for (int x = 0; x < picture.w; ++x) {
        EXPECT_EQ(picture.Grey(x, y), face_.Grey(left + x, top + y)) << x << ", " << y;
      }
    }
  }

  XpmPicture face_ = ReadPicture(art::Face());
};

TEST_F(FaceTest, ReadoutCoversTheDrawnZeroPointExactly) {
  // The readout shows "0." at start-up over a face showing "0.": each pixel of
  // the box is what the readout draws there, so the face alone is the window at rest.
  const layout::PixelRect r = layout::ToPixels(layout::kReadout);
  const art::Glyph* zero = art::FindGlyph('0');
  const art::Glyph* point = art::FindGlyph('.');
  ASSERT_TRUE(zero && point);
  const int right = r.x + r.w - art::kReadoutRightPad;  // one past the last glyph column
  const int point_x = right - point->width;
  const int zero_x = point_x - zero->advance;
  const int top = r.y + art::kReadoutTopPad;
  const auto ink_of = [&](const art::Glyph& g, int left, int x, int row) {
    return row >= 0 && row < art::kFontHeight && x >= left && x < left + g.width &&
           g.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(x - left)] == '#';
  };
  for (int y = r.y; y < r.y + r.h; ++y) {
    for (int x = r.x; x < r.x + r.w; ++x) {
      const bool ink = ink_of(*zero, zero_x, x, y - top) || ink_of(*point, point_x, x, y - top);
      EXPECT_EQ(face_.Grey(x, y), ink ? 0 : 255) << x << ", " << y;
    }
  }
}

// The close box's face at rest is already in the face: the first paint is the face alone.
TEST_F(FaceTest, CloseBoxAtRestIsTheFaceUnderIt) {
  const layout::PixelRect strip = layout::ToPixels(layout::kTitleStrip);
  const layout::PixelRect box = layout::ToPixels(layout::kCloseBox);
  ExpectFaceUnder(ReadPicture(art::CloseUp()), strip.x + box.x, strip.y + box.y, box.w, box.h);
}

TEST_F(FaceTest, TitleStripIsTheFaceUnderIt) {
  const layout::PixelRect place = layout::ToPixels(layout::kTitleStrip);
  ExpectFaceUnder(ReadPicture(art::TitleStrip()), place.x, place.y, place.w, place.h);
}

}  // namespace
}  // namespace deskcalc
