// The face picture and the pictures cut from it: sizes, greys, the rounded
// outline, the title bar, the display window and the keys' outlines.
#include <gtest/gtest.h>

#include <set>

#include "art/pictures.h"
#include "layout/key_table.h"
#include "layout/round_rect.h"
#include "tests/xpm/xpm_reader.h"

namespace deskcalc {
namespace {

using testing::ReadXpm;
using testing::XpmPicture;

class FaceTest : public ::testing::Test {
 protected:
  XpmPicture face_ = ReadXpm(art::Face());
};

TEST_F(FaceTest, IsTheWindowsSizeWithTheWholeGreyPalette) {
  ASSERT_EQ(face_.w, 106);
  ASSERT_EQ(face_.h, 168);
  ASSERT_EQ(face_.colours.size(), 256u);
  for (int n = 0; n < 256; ++n) EXPECT_EQ(testing::GreyOf(face_.colours[static_cast<std::size_t>(n)]), n);
}

TEST_F(FaceTest, UsesOnlyTheFiveGreys) {
  const std::set<int> allowed{0, 206, 222, 239, 255};
  std::set<int> used;
  for (int y = 0; y < face_.h; ++y) {
    for (int x = 0; x < face_.w; ++x) used.insert(face_.Grey(x, y));
  }
  EXPECT_EQ(used, allowed);
}

TEST_F(FaceTest, OutlineFollowsTheWindowsRegion) {
  const std::vector<layout::Span> region = layout::RoundRectSpans(107, 169, 15, 15);
  ASSERT_EQ(region.size(), 168u);
  const auto inside = [&](int x, int y) {
    if (y < 0 || y >= 168) return false;
    const layout::Span& s = region[static_cast<std::size_t>(y)];
    return x >= s.x_begin && x < s.x_end;
  };
  int cut = 0;
  for (int y = 0; y < face_.h; ++y) {
    for (int x = 0; x < face_.w; ++x) {
      if (!inside(x, y)) {
        EXPECT_EQ(face_.Grey(x, y), 255) << "outside the region at " << x << ", " << y;
        ++cut;
      } else if (!inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1)) {
        EXPECT_EQ(face_.Grey(x, y), 0) << "the outline at " << x << ", " << y;
      }
    }
  }
  EXPECT_GT(cut, 4 * 10) << "the corners are rounded";
  EXPECT_EQ(face_.Grey(0, 0), 255);
  EXPECT_EQ(face_.Grey(105, 167), 255);
  EXPECT_EQ(face_.Grey(0, 84), 0);
  EXPECT_EQ(face_.Grey(105, 84), 0);
  EXPECT_EQ(face_.Grey(53, 167), 0);
}

TEST_F(FaceTest, TitleBarIsBlackWithWhiteLetteringAndAGreyCloseBox) {
  int white = 0;
  for (int y = 1; y < 19; ++y) {
    for (int x = 3; x < 103; ++x) {
      const int g = face_.Grey(x, y);
      const bool box_edge = x >= 8 && x <= 18 && y >= 4 && y <= 14 &&
                            (x == 8 || x == 18 || y == 4 || y == 14);
      if (box_edge) {
        EXPECT_EQ(g, 206) << "close box outline at " << x << ", " << y;
      } else if (x >= 8 && x <= 18 && y >= 4 && y <= 14) {
        EXPECT_EQ(g, 0) << "inside the close box at " << x << ", " << y;
      } else {
        EXPECT_TRUE(g == 0 || g == 255) << x << ", " << y;
        white += g == 255;
      }
    }
  }
  EXPECT_GT(white, 100) << "the word \"Calculator\" in white";
  for (int x = 1; x < 105; ++x) EXPECT_NE(face_.Grey(x, 19), 0) << "the bar ends at row 18, column " << x;
}

TEST_F(FaceTest, BodyIsAnEvenStipple) {
  // Between the title bar and the display window, away from the outline.
  std::set<int> greys;
  for (int y = 20; y < 23; ++y) {
    for (int x = 2; x < 102; ++x) {
      greys.insert(face_.Grey(x, y));
      // A short repeat: the same grey two columns and two rows on.
      EXPECT_EQ(face_.Grey(x, y), face_.Grey(x + 2, y)) << x << ", " << y;
      EXPECT_EQ(face_.Grey(x, y), face_.Grey(x, y + 2)) << x << ", " << y;
    }
  }
  EXPECT_EQ(greys, (std::set<int>{206, 222, 239}));
}

TEST_F(FaceTest, DisplayWindowHasABlackFrameAndIsWhiteInside) {
  const layout::PixelRect f = layout::kDisplayFrame;
  const layout::PixelRect readout = layout::ToPixels(layout::kReadout);
  for (int y = f.y; y < f.y + f.h; ++y) {
    for (int x = f.x; x < f.x + f.w; ++x) {
      const bool edge = x == f.x || x == f.x + f.w - 1 || y == f.y || y == f.y + f.h - 1;
      const bool under_readout = x >= readout.x && x < readout.x + readout.w && y >= readout.y &&
                                 y < readout.y + readout.h;
      if (edge) {
        EXPECT_EQ(face_.Grey(x, y), 0) << x << ", " << y;
      } else if (!under_readout) {
        EXPECT_EQ(face_.Grey(x, y), 255) << x << ", " << y;
      }
    }
  }
}

TEST_F(FaceTest, ReadoutCoversTheDrawnZeroExactly) {
  // The readout shows "0." at start-up over a face showing "0": each pixel of
  // the box is what the readout draws there.
  const layout::PixelRect r = layout::ToPixels(layout::kReadout);
  const art::Glyph* zero = art::FindGlyph('0');
  const art::Glyph* point = art::FindGlyph('.');
  ASSERT_TRUE(zero && point);
  const int right = r.x + r.w - art::kReadoutRightPad;  // one past the last glyph column
  const int point_x = right - point->width;
  const int zero_x = point_x - zero->advance;
  const int top = r.y + art::kReadoutTopPad;
  for (int y = r.y; y < r.y + r.h; ++y) {
    for (int x = r.x; x < r.x + r.w; ++x) {
      bool ink = false;
      const int row = y - top;
      if (row >= 0 && row < art::kFontHeight && x >= zero_x && x < zero_x + zero->width) {
        ink = zero->rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(x - zero_x)] == '#';
      }
      EXPECT_EQ(face_.Grey(x, y), ink ? 0 : 255) << x << ", " << y;
    }
  }
}

TEST_F(FaceTest, EveryKeyHasAnOutlineAndATwoPixelShadow) {
  for (const layout::KeySpec& key : layout::kKeys) {
    const layout::PixelRect p = layout::ToPixels(key.place);
    SCOPED_TRACE(::testing::Message() << "key '" << key.glyph << "' at " << p.x << ", " << p.y);
    for (int x = p.x - 1; x <= p.x + p.w; ++x) {
      EXPECT_EQ(face_.Grey(x, p.y - 1), 0);
      EXPECT_EQ(face_.Grey(x, p.y + p.h), 0);
    }
    for (int y = p.y - 1; y <= p.y + p.h; ++y) {
      EXPECT_EQ(face_.Grey(p.x - 1, y), 0);
      EXPECT_EQ(face_.Grey(p.x + p.w, y), 0);
    }
    for (int d = 1; d <= 2; ++d) {
      for (int y = p.y + 1; y <= p.y + p.h + 2; ++y) EXPECT_EQ(face_.Grey(p.x + p.w + d, y), 0);
      for (int x = p.x + 1; x <= p.x + p.w + 2; ++x) EXPECT_EQ(face_.Grey(x, p.y + p.h + d), 0);
    }
    // The shadow starts two pixels in from the outline's corners; beyond it, body.
    EXPECT_NE(face_.Grey(p.x + p.w + 1, p.y - 1), 0);
    EXPECT_NE(face_.Grey(p.x - 1, p.y + p.h + 1), 0);
    EXPECT_NE(face_.Grey(p.x + p.w + 3, p.y + 2), 0);
    EXPECT_NE(face_.Grey(p.x + 2, p.y + p.h + 3), 0);
  }
}

TEST_F(FaceTest, TitleStripIsTheFaceUnderIt) {
  const XpmPicture strip = ReadXpm(art::TitleStrip());
  ASSERT_EQ(strip.w, 100);
  ASSERT_EQ(strip.h, 18);
  EXPECT_EQ(strip.colours, face_.colours);
  for (int y = 0; y < strip.h; ++y) {
    for (int x = 0; x < strip.w; ++x) {
      EXPECT_EQ(strip.Grey(x, y), face_.Grey(x + 3, y + 1)) << x << ", " << y;
    }
  }
}

}  // namespace
}  // namespace deskcalc
