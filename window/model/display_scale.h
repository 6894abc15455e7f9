// The display's whole scale factor from its dots per inch and the size of its
// screen: the whole factor nearest dpi / 96, never so large that the window would
// not fit on the screen; twips per pixel follow from it. Arithmetic only.
#pragma once

#include <algorithm>
#include <cassert>
#include <cmath>

#include "layout/places.h"

namespace deskcalc {

// The desktop's pixels per inch when it sets none.
inline constexpr double kDefaultDpi = 96.0;

struct ScreenSize {
  int w = 0;
  int h = 0;
};

// The largest whole scale at which the whole window fits on `screen`; 1 on a
// screen smaller than the window.
constexpr int LargestScaleFitting(ScreenSize screen) {
  const layout::PixelRect window = layout::ToPixels(layout::kWindow);
  return std::max(1, std::min(screen.w / window.w, screen.h / window.h));
}

// `window` moved as little as needed to lie within `area` (the screen, or the part
// of it the desktop's panels leave free): at a large scale its usual place would
// leave it partly or wholly off the screen, or under a panel.
constexpr layout::PixelRect KeptWithin(layout::PixelRect window, layout::PixelRect area) {
  return {std::max(area.x, std::min(window.x, area.x + area.w - window.w)),
          std::max(area.y, std::min(window.y, area.y + area.h - window.h)), window.w, window.h};
}

constexpr layout::PixelRect KeptOnScreen(layout::PixelRect window, ScreenSize screen) {
  return KeptWithin(window, {0, 0, screen.w, screen.h});
}

// Kept within `area` across and down where the window fits in it that way, and
// on the screen whatever the area says: another client's work area (one pixel
// wide, or off the screen) never leaves the window, its title strip among it,
// out of the user's reach.
constexpr layout::PixelRect KeptReachable(layout::PixelRect window, layout::PixelRect area, ScreenSize screen) {
  const bool across = area.w >= window.w;
  const bool down = area.h >= window.h;
  const layout::PixelRect held{across ? area.x : 0, down ? area.y : 0, across ? area.w : screen.w,
                               down ? area.h : screen.h};
  return KeptOnScreen(KeptWithin(window, held), screen);
}

// Only whole scales keep every picture pixel a square block of screen pixels. The
// nearest one is the size on screen closest to the desktop's intent, a half going
// up (144 dpi, the common "150 %", gives 2). A missing or nonsense value gives 1;
// no value gives more than `largest`.
inline int ScaleFromDpi(double dpi, int largest) {
  assert(largest >= 1);
  if (!std::isfinite(dpi) || !(dpi > 0)) return 1;
  const double nearest = std::floor(dpi / kDefaultDpi + 0.5);
  if (nearest < 1) return 1;
  if (nearest >= largest) return largest;
  return static_cast<int>(nearest);
}

}  // namespace deskcalc
