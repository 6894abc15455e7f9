// The window's rounded region at every scale: it covers the window, cuts its four
// corners alike, and keeps exactly the face picture's pixels within the face's
// black outline, each face pixel a whole block. So no white from beyond the
// outline is left in the window, and nothing of the outline is cut away.
#include "window/model/window_region.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "art/pictures.h"
#include "layout/places.h"
#include "tests/xpm/xpm_reader.h"

namespace deskcalc {
namespace {

bool Inside(const std::vector<layout::Span>& rows, int x, int y) {
  if (y < 0 || y >= static_cast<int>(rows.size())) return false;
  const layout::Span& s = rows[static_cast<std::size_t>(y)];
  return x >= s.x_begin && x < s.x_end;
}

// The face's pixels beyond its black outline: the white reached from the
// picture's four corners without crossing any other colour (steps to the four
// neighbours only, so a diagonal step of the outline holds).
std::vector<bool> BeyondOutline(const testing::XpmPicture& face) {
  std::vector<bool> beyond(static_cast<std::size_t>(face.w * face.h));
  std::vector<std::pair<int, int>> todo{{0, 0}, {face.w - 1, 0}, {0, face.h - 1}, {face.w - 1, face.h - 1}};
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    if (x < 0 || y < 0 || x >= face.w || y >= face.h) continue;
    const auto at = static_cast<std::size_t>(y * face.w + x);
    if (beyond[at] || face.Grey(x, y) != 255) continue;
    beyond[at] = true;
    todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
  }
  return beyond;
}

TEST(WindowRegion, CoversTheWindowWithItsCornersCutAtEveryScale) {
  const layout::PixelRect window = layout::ToPixels(layout::kWindow);
  for (const int scale : {1, 2, 3}) {
    SCOPED_TRACE(scale);
    const std::vector<layout::Span> rows = WindowRegion(scale);
    const int w = window.w * scale;
    const int h = window.h * scale;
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

TEST(WindowRegion, KeepsTheFaceWithinItsOutlineBlockForBlockAtEveryScale) {
  const testing::XpmPicture face = testing::ReadPicture(art::Face());
  const layout::PixelRect window = layout::ToPixels(layout::kWindow);
  ASSERT_EQ(face.w, window.w);
  ASSERT_EQ(face.h, window.h);
  const std::vector<bool> beyond = BeyondOutline(face);
  for (const int scale : {1, 2, 3}) {
    SCOPED_TRACE(scale);
    const std::vector<layout::Span> rows = WindowRegion(scale);
    for (int y = 0; y < face.h * scale; ++y) {
      for (int x = 0; x < face.w * scale; ++x) {
        const bool face_beyond = beyond[static_cast<std::size_t>((y / scale) * face.w + x / scale)];
        ASSERT_NE(Inside(rows, x, y), face_beyond)
            << "pixel " << x << "," << y << ": "
            << (face_beyond ? "white beyond the outline is inside the region"
                            : "the face's outline or body is cut away");
      }
    }
  }
}

}  // namespace
}  // namespace deskcalc
