#include "key_glyphs.h"

#include <cassert>

namespace deskcalc::artgen {

namespace {

// Digits and the C fill the 5 x 7 cell at columns 5 to 9, rows 4 to 10.
constexpr int kCellX = 5;
constexpr int kCellY = 4;

Pattern DigitOrC(char c) {
  switch (c) {
    case '0': return {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."};
    case '1': return {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."};
    case '2': return {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"};
    case '3': return {".###.", "#...#", "....#", "..##.", "....#", "#...#", ".###."};
    case '4': return {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."};
    case '5': return {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."};
    case '6': return {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."};
    case '7': return {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."};
    case '8': return {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."};
    case '9': return {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."};
    case 'C': return {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."};
    default: break;
  }
  assert(false && "not a digit or C");
  return {};
}

// The two bars of "=", one blank row between them.
const Pattern kEquals{"#####", ".....", "#####"};

}  // namespace

PlacedPattern KeyGlyph(const layout::KeySpec& key, int face_h) {
  switch (key.glyph) {
    case '.':
      return {{"#"}, 6, 10};
    case '-':
      // Four pixels cannot centre on column 7; they centre on the face instead.
      return {{"####"}, 6, 7};
    case '+':
      return {{"..#..", "..#..", "#####", "..#..", "..#.."}, 5, 5};
    case '/':
      return {{"...#", "...#", "..#.", "..#.", ".#..", ".#..", "#...", "#..."}, 6, 3};
    case '*':
      return {{"..#..", "#.#.#", ".###.", "#.#.#", "..#.."}, 6, 4};
    case '=':
      // Rows 6 and 8 on a plain key; on the tall key the same distance above its
      // bottom edge, rows 28 and 30.
      return {kEquals, kCellX, face_h - 8};
    default:
      // A wide key keeps its digit at the left end, where a plain key has it.
      return {DigitOrC(key.glyph), kCellX, kCellY};
  }
}

}  // namespace deskcalc::artgen
