// The display's whole scale factor from its dots per inch: 1 up to 191 dpi, 2 from
// 192, and so on; twips per pixel follow from it. Arithmetic only.
#pragma once

#include <cmath>

namespace deskcalc {

// The desktop's pixels per inch when it sets none.
inline constexpr double kDefaultDpi = 96.0;

constexpr int ScaleFromDpi(double dpi) {
  // Only whole scales keep every picture pixel a square block of screen pixels.
  if (!(dpi >= 2 * kDefaultDpi)) return 1;  // also for a missing or nonsense value
  if (dpi >= 64 * kDefaultDpi) return 64;
  return static_cast<int>(dpi / kDefaultDpi);
}

}  // namespace deskcalc
