// The rounded outline as a region of a surface, in the compositor's units: the
// rows of buffer pixels gathered into rectangles, each mapped from the buffer's
// size onto the surface's. The input region takes the nearest units; the opaque
// region only units wholly covered by opaque pixels.
#pragma once

#include <vector>

#include "layout/round_rect.h"

struct wl_compositor;
struct wl_region;

namespace deskcalc {

enum class RegionUse {
  Input,   // where the pointer reaches the surface
  Opaque,  // what the compositor need not draw beneath
};

// A new region; the caller destroys it once it is set. `rows` are of a buffer
// `pixels_w` x `pixels_h` shown as `extent_w` x `extent_h` units.
wl_region* OutlineRegion(wl_compositor* compositor, const std::vector<layout::Span>& rows, int pixels_w,
                         int pixels_h, int extent_w, int extent_h, RegionUse use);

}  // namespace deskcalc
