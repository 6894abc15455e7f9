#include "readout_glyphs.h"

#include <cassert>

#include "art/pictures.h"

namespace deskcalc::artgen {

const std::vector<FontGlyph>& ReadoutFont() {
  // Digits are 4 wide with a blank column after, so that the widest caption of
  // 14 characters, "-1.2345678E+15", takes 64 of the readout's 83 columns.
  // The space has no ink: only its advance.
  static const std::vector<FontGlyph> font{
      {'0', 5, {".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."}},
      {'1', 5, {"..#.", ".##.", "..#.", "..#.", "..#.", "..#.", ".###"}},
      {'2', 5, {".##.", "#..#", "...#", "..#.", ".#..", "#...", "####"}},
      {'3', 5, {".##.", "#..#", "...#", ".##.", "...#", "#..#", ".##."}},
      {'4', 5, {"..#.", ".##.", "#.#.", "#.#.", "####", "..#.", "..#."}},
      {'5', 5, {"####", "#...", "###.", "...#", "...#", "#..#", ".##."}},
      {'6', 5, {".##.", "#...", "#...", "###.", "#..#", "#..#", ".##."}},
      {'7', 5, {"####", "...#", "...#", "..#.", ".#..", ".#..", ".#.."}},
      {'8', 5, {".##.", "#..#", "#..#", ".##.", "#..#", "#..#", ".##."}},
      {'9', 5, {".##.", "#..#", "#..#", ".###", "...#", "...#", ".##."}},
      {'.', 2, {".", ".", ".", ".", ".", ".", "#"}},
      {'-', 4, {"...", "...", "...", "###", "...", "...", "..."}},
      {'+', 4, {"...", "...", ".#.", "###", ".#.", "...", "..."}},
      {'E', 5, {"####", "#...", "#...", "###.", "#...", "#...", "####"}},
      // The letters of the divide-by-zero message and of its OK button, in the
      // same style: capitals and ascenders fill the 7 rows, small letters the
      // lower 5, and the y's tail ends on the bottom row as on a character display.
      {' ', 3, {"", "", "", "", "", "", ""}},
      {'\'', 2, {"#", "#", ".", ".", ".", ".", "."}},
      {'C', 5, {".##.", "#..#", "#...", "#...", "#...", "#..#", ".##."}},
      {'K', 5, {"#..#", "#..#", "#.#.", "##..", "#.#.", "#..#", "#..#"}},
      {'O', 5, {".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."}},
      {'a', 5, {"....", "....", ".##.", "...#", ".###", "#..#", ".###"}},
      {'b', 5, {"#...", "#...", "###.", "#..#", "#..#", "#..#", "###."}},
      {'d', 5, {"...#", "...#", ".###", "#..#", "#..#", "#..#", ".###"}},
      {'e', 5, {"....", "....", ".##.", "#..#", "####", "#...", ".###"}},
      {'i', 2, {"#", ".", "#", "#", "#", "#", "#"}},
      {'n', 5, {"....", "....", "###.", "#..#", "#..#", "#..#", "#..#"}},
      {'o', 5, {"....", "....", ".##.", "#..#", "#..#", "#..#", ".##."}},
      {'r', 5, {"....", "....", "#.##", "##..", "#...", "#...", "#..."}},
      {'t', 4, {".#.", ".#.", "###", ".#.", ".#.", ".#.", "..#"}},
      {'v', 6, {".....", ".....", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."}},
      {'y', 5, {"....", "....", "#..#", "#..#", ".###", "...#", ".##."}},
      {'z', 5, {"....", "....", "####", "...#", "..#.", ".#..", "####"}},
  };
  for ([[maybe_unused]] const FontGlyph& g : font) {
    assert(g.pattern.Height() == art::kFontHeight && g.advance > g.pattern.Width());
  }
  return font;
}

const FontGlyph& ReadoutGlyph(char ch) {
  for (const FontGlyph& g : ReadoutFont()) {
    if (g.ch == ch) return g;
  }
  assert(false && "no such readout glyph");
  return ReadoutFont().front();
}

int ReadoutTextWidth(std::string_view text) {
  if (text.empty()) return 0;
  int w = 0;
  for (const char c : text.substr(0, text.size() - 1)) w += ReadoutGlyph(c).advance;
  return w + ReadoutGlyph(text.back()).pattern.Width();
}

}  // namespace deskcalc::artgen
