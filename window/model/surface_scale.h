// The scale a compositor asks a surface to draw at, in 120ths (1.5 is 180), taken
// to the whole scale the pictures are drawn at, and the surface's size on the
// desktop that makes each drawn pixel one pixel of the screen. Arithmetic only.
#pragma once

#include <algorithm>
#include <cmath>

namespace deskcalc {

// A compositor's fractional scales are in 120ths.
inline constexpr int kScaleDenominator = 120;

// The whole scale nearest `fraction` 120ths, a half going up (180, "150 %", gives
// 2), as the X side takes Xft.dpi / 96; never below 1, so that nonsense or nothing
// (0) gives 1.
constexpr int WholeScaleOf(int fraction) {
  return std::max(1, (fraction + kScaleDenominator / 2) / kScaleDenominator);
}

// The surface's extent on the desktop, in the compositor's own units, for a buffer
// `pixels` wide drawn at `fraction` 120ths: the nearest whole unit, so that the
// compositor shows each buffer pixel as about one pixel of the screen. A
// fraction of a whole scale s gives exactly pixels / s when s divides them; none
// told (0 or less) counts as scale 1.
constexpr int DesktopExtent(int pixels, int fraction) {
  const int f = fraction > 0 ? fraction : kScaleDenominator;
  return std::max(1, (pixels * kScaleDenominator + f / 2) / f);
}

// The buffer pixel under a point `at` of the surface (in the compositor's units),
// the buffer `pixels` wide on a surface `extent` units wide: the pixel whose square
// holds the point, the last one for a point on the far edge.
inline int BufferPixelAt(double at, int pixels, int extent) {
  if (extent <= 0 || !std::isfinite(at)) return -1;
  const double pixel = std::floor(at * pixels / extent);
  if (pixel < 0) return -1;
  return pixel >= pixels ? pixels - 1 : static_cast<int>(pixel);
}

}  // namespace deskcalc
