#include "window/model/window_region.h"

#include <algorithm>
#include <cassert>

#include "layout/key_table.h"
#include "window/model/window_shape.h"

namespace deskcalc {

std::vector<layout::Span> WindowRegion(int scale) {
  assert(scale >= 1);
  const float twips_per_pixel =
      static_cast<float>(layout::kTwipsPerPixelAt96) / static_cast<float>(scale);
  const RegionSize size = WindowRegionSize(twips_per_pixel, twips_per_pixel);
  const RegionSize base = WindowRegionSize(layout::kTwipsPerPixelAt96, layout::kTwipsPerPixelAt96);
  const std::vector<layout::Span> face_rows =
      layout::RoundRectSpans(base.w, base.h, layout::kCornerEllipse, layout::kCornerEllipse);
  if (scale == 1) return face_rows;

  // A finer ellipse of 15 s pixels would leave white specks outside the enlarged
  // face's blocky outline and cut into its black; the enlarged outline itself does not.
  const int cols = size.w - 1;
  std::vector<layout::Span> rows(static_cast<std::size_t>(size.h - 1));
  for (std::size_t y = 0; y < rows.size(); ++y) {
    const std::size_t source = std::min(y / static_cast<std::size_t>(scale), face_rows.size() - 1);
    const int inset = face_rows[source].x_begin * scale;
    rows[y] = {inset, std::max(inset, cols - inset)};
  }
  return rows;
}

}  // namespace deskcalc
