#include <array>

#include "art/pictures.h"

namespace deskcalc::art {

namespace {

// Drawn by the art generator, like the picture readout_font.xpm beside it.
constexpr Glyph kGlyphs[] = {
#include "readout_font.inc"
};

}  // namespace

const Glyph* FindGlyph(char ch) {
  for (const Glyph& g : kGlyphs) {
    if (g.ch == ch) return &g;
  }
  return nullptr;
}

}  // namespace deskcalc::art
