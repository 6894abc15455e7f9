// A place on the screen, and where the middle of one of deskcalc's keys lies on it:
// where the benchmark points the pointer to press a key. No X calls.
#pragma once

#include <stdexcept>
#include <string>

#include "layout/key_table.h"

namespace deskcalc::bench {

struct ScreenPoint {
  int x = 0;
  int y = 0;
};

// The middle of the key drawn with `glyph`, in a scale-1 window whose top-left
// corner lies at `window` on the screen.
inline ScreenPoint KeyCentre(char glyph, ScreenPoint window) {
  for (const layout::KeySpec& key : layout::kKeys) {
    if (key.glyph != glyph) continue;
    const layout::PixelRect place = layout::ToPixels(key.place);
    return {window.x + place.x + place.w / 2, window.y + place.y + place.h / 2};
  }
  throw std::logic_error(std::string("no key with glyph ") + glyph);
}

}  // namespace deskcalc::bench
