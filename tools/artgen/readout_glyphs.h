// The calculator's pixel font as text: one glyph for each character a caption can
// hold and for each the divide-by-zero message shows, in the 1-pixel style of the
// key glyphs.
#pragma once

#include <vector>

#include "pattern.h"

namespace deskcalc::artgen {

struct FontGlyph {
  char ch = ' ';
  int advance = 0;  // columns from this glyph's left edge to the next one's
  Pattern pattern;  // its ink, kFontHeight rows
};

// "0" to "9", ".", "-", "+", "E", then the message's letters.
const std::vector<FontGlyph>& ReadoutFont();
const FontGlyph& ReadoutGlyph(char ch);

// Columns the text takes, from the first glyph's left edge to the last one's
// rightmost column.
int ReadoutTextWidth(std::string_view text);

}  // namespace deskcalc::artgen
