// The window's rounded region: it covers the window exactly, leaves the corner
// pixels out and keeps the edges' middles, and at higher scales follows the
// enlarged face's outline block for block.
#include "window/window_region.h"

#include <gtest/gtest.h>

#include "window/window_shape.h"

namespace deskcalc {
namespace {

bool Inside(const std::vector<layout::Span>& rows, int x, int y) {
  if (y < 0 || y >= static_cast<int>(rows.size())) return false;
  const layout::Span& s = rows[static_cast<std::size_t>(y)];
  return x >= s.x_begin && x < s.x_end;
}

TEST(WindowRegion, AtNinetySixDpiItIsTheRoundRectOf107By169) {
  const RegionSize size = WindowRegionSize(15.0f, 15.0f);
  EXPECT_EQ(size.w, 107);
  EXPECT_EQ(size.h, 169);
  const std::vector<layout::Span> region = WindowRegion(1);
  const std::vector<layout::Span> round_rect = layout::RoundRectSpans(107, 169, 15, 15);
  ASSERT_EQ(region.size(), round_rect.size());
  for (std::size_t y = 0; y < region.size(); ++y) {
    EXPECT_EQ(region[y].x_begin, round_rect[y].x_begin) << "row " << y;
    EXPECT_EQ(region[y].x_end, round_rect[y].x_end) << "row " << y;
  }
}

TEST(WindowRegion, CoversTheWindowWithItsCornersCutAtEveryScale) {
  for (const int scale : {1, 2, 3}) {
    SCOPED_TRACE(scale);
    const std::vector<layout::Span> rows = WindowRegion(scale);
    const int w = 106 * scale;
    const int h = 168 * scale;
    ASSERT_EQ(static_cast<int>(rows.size()), h);
    for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) {
      EXPECT_FALSE(Inside(rows, x, y)) << "corner " << x << "," << y;
    }
    for (const auto& [x, y] : {std::pair{w / 2, 0}, {w / 2, h - 1}, {0, h / 2}, {w - 1, h / 2}}) {
      EXPECT_TRUE(Inside(rows, x, y)) << "edge middle " << x << "," << y;
    }
    for (std::size_t y = 0; y < rows.size(); ++y) {
      const layout::Span& s = rows[y];
      ASSERT_GE(s.x_begin, 0) << y;
      ASSERT_LE(s.x_end, w) << y;
      // Left and right, top and bottom cut alike.
      ASSERT_EQ(s.x_begin, w - s.x_end) << y;
      ASSERT_EQ(s.x_begin, rows[rows.size() - 1 - y].x_begin) << y;
    }
  }
}

TEST(WindowRegion, AtScaleTwoEachFacePixelIsInsideOrOutsideAsAWholeBlock) {
  // The face is drawn with each pixel a 2 x 2 block: the cut must follow the
  // blocks, or white corner pixels show or black outline pixels go.
  const std::vector<layout::Span> base = WindowRegion(1);
  const std::vector<layout::Span> doubled = WindowRegion(2);
  ASSERT_EQ(doubled.size(), 2 * base.size());
  for (std::size_t y = 0; y < doubled.size(); ++y) {
    EXPECT_EQ(doubled[y].x_begin, 2 * base[y / 2].x_begin) << "row " << y;
    EXPECT_EQ(doubled[y].x_end, 2 * base[y / 2].x_end) << "row " << y;
  }
}

}  // namespace
}  // namespace deskcalc
