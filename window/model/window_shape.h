// The size of the window's region from the display's twips per pixel, worked as
// the calculator always has: twips over twips per pixel, plus 1, in single
// precision, a half rounding to the even neighbour. Arithmetic only.
#pragma once

#include <cmath>

#include "layout/places.h"

namespace deskcalc {

struct RegionSize {
  int w = 0;
  int h = 0;
};

inline int RegionExtent(int twips, float twips_per_pixel) {
  const float pixels = static_cast<float>(twips) / twips_per_pixel + 1.0f;
  return static_cast<int>(std::nearbyint(pixels));  // the default rounding: half to even
}

// At 15 twips per pixel: 107 x 169, one pixel more than the window each way.
inline RegionSize WindowRegionSize(float twips_per_pixel_x, float twips_per_pixel_y) {
  return {RegionExtent(layout::kWindow.w, twips_per_pixel_x),
          RegionExtent(layout::kWindow.h, twips_per_pixel_y)};
}

}  // namespace deskcalc
