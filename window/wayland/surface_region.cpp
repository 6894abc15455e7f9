/*
 * Turns the rows of an outline into a compositor region. OutlineRegion joins neighbouring rows
 * with equal spans, maps each rectangle's edges to surface units through Map, and adds what is
 * left; the use picks how the edges are rounded.
 */
#include "window/wayland/surface_region.h"

#include <cstddef>

#include <wayland-client.h>

namespace deskcalc {

namespace {

// `pixel` of `pixels` mapped onto `extent` units: rounded down, up or to the nearest.
enum class Round { Down, Up, Nearest };
// With pixel 5 of 300 on 200 units, scaled is 1000: Down gives 3, Up 4 and Nearest 3. The product
// is long long so that it cannot overflow int.
int Map(int pixel, int pixels, int extent, Round round) {
  const long long scaled = static_cast<long long>(pixel) * extent;
  switch (round) {
    case Round::Down: return static_cast<int>(scaled / pixels);
    case Round::Up: return static_cast<int>((scaled + pixels - 1) / pixels);
    case Round::Nearest: return static_cast<int>((2 * scaled + pixels) / (2LL * pixels));
  }
  return 0;
}

}  // namespace

wl_region* OutlineRegion(wl_compositor* compositor, const std::vector<layout::Span>& rows, int pixels_w,
                         int pixels_h, int extent_w, int extent_h, RegionUse use) {
  wl_region* region = wl_compositor_create_region(compositor);
  const Round begin = use == RegionUse::Opaque ? Round::Up : Round::Nearest;
  const Round end = use == RegionUse::Opaque ? Round::Down : Round::Nearest;
  std::size_t y = 0;
  while (y < rows.size()) {
    // Rows with the same span make one rectangle.
    std::size_t next = y + 1;
    while (next < rows.size() && rows[next].x_begin == rows[y].x_begin && rows[next].x_end == rows[y].x_end) ++next;
    const int x0 = Map(rows[y].x_begin, pixels_w, extent_w, begin);
    const int x1 = Map(rows[y].x_end, pixels_w, extent_w, end);
    const int y0 = Map(static_cast<int>(y), pixels_h, extent_h, begin);
    const int y1 = Map(static_cast<int>(next), pixels_h, extent_h, end);
    // Rounding inward can leave nothing: pixels 1 to 2 of 300 on 200 units begin and end at 1.
    if (x1 > x0 && y1 > y0) wl_region_add(region, x0, y0, x1 - x0, y1 - y0);
    y = next;
  }
  return region;
}

}  // namespace deskcalc
