/*
 * Renders the readout font two ways, as a picture and as C++ initialiser text. Both walk
 * ReadoutFont() in the same order, so the nth glyph of the strip is the nth line of the table.
 */
#include "font_table.h"

#include "art/pictures.h"
#include "greys.h"
#include "readout_glyphs.h"

namespace deskcalc::artgen {

Image FontStrip() {
  int w = 0;
  for (const FontGlyph& g : ReadoutFont()) w += g.advance;
  Image strip(w, art::kFontHeight, kWhite);
  int x = 0;
  for (const FontGlyph& g : ReadoutFont()) {
    Stamp(strip, g.pattern, x, 0, kBlack);
    x += g.advance;
  }
  return strip;
}

std::string FontTable() {
  std::string out = "// The readout font, written by the art generator from its own source.\n";
  for (const FontGlyph& g : ReadoutFont()) {
    out += "{'";
    // A quote or backslash gets a backslash in front, or the generated character literal would be
    // malformed.
    if (g.ch == '\'' || g.ch == '\\') out += '\\';
    out += g.ch;
    out += "', " + std::to_string(g.pattern.Width()) + ", " + std::to_string(g.advance) + ", {{";
    for (std::size_t row = 0; row < g.pattern.rows.size(); ++row) {
      out += (row == 0 ? "\"" : ", \"") + std::string(g.pattern.rows[row]) + "\"";
    }
    out += "}}},\n";
  }
  return out;
}

}  // namespace deskcalc::artgen
