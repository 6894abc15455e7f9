// The readout font as the two files art/ takes from it: a picture of all its
// glyphs side by side, and the C++ table behind art::FindGlyph.
#pragma once

#include <string>

#include "image.h"

namespace deskcalc::artgen {

// Every glyph at its advance, black on white, in the font's order.
Image FontStrip();

// Initialisers of art::Glyph, one line per glyph.
std::string FontTable();

}  // namespace deskcalc::artgen
