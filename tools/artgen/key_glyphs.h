// The black glyphs on the keys, as pixel text, and where each stands on its
// face. Drawing the keys themselves is the face's business.
#pragma once

#include "pattern.h"
#include "layout/key_table.h"

namespace deskcalc::artgen {

struct PlacedPattern {
  Pattern pattern;
  int x = 0;  // the pattern's top-left corner, in pixels from the face's top-left
  int y = 0;
};

// The glyph of `key` and its place on its face, which is face_h pixels high.
PlacedPattern KeyGlyph(const layout::KeySpec& key, int face_h);

}  // namespace deskcalc::artgen
