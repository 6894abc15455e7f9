// Where the readout's glyphs stand: the caption right-aligned in the box, so that a
// text wider than the box shows its rightmost characters, the ones just typed.
// Positions only, in font pixels; drawing them is the readout widget's job.
#pragma once

#include <string_view>
#include <vector>

#include "art/pictures.h"

namespace deskcalc {

struct PlacedGlyph {
  const art::Glyph* glyph = nullptr;
  int x = 0;  // its left edge from the box's left edge; negative when cut off on the left
};

// The glyphs of `caption` that reach into a box `box_width` pixels wide, left to
// right, the last one's ink ending art::kReadoutRightPad columns before the box's
// right edge. A character the font lacks takes no room.
std::vector<PlacedGlyph> LayOutCaption(std::string_view caption, int box_width);

}  // namespace deskcalc
