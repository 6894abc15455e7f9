/*
 * Copies a pattern's '#' cells into a picture pixel by pixel; the asserts hold every row to the
 * first row's width and its text to the two characters.
 */
#include "pattern.h"

#include <cassert>

namespace deskcalc::artgen {

void Stamp(Image& image, const Pattern& pattern, int x, int y, std::uint8_t ink) {
  for (int row = 0; row < pattern.Height(); ++row) {
    const std::string_view line = pattern.rows[static_cast<std::size_t>(row)];
    assert(static_cast<int>(line.size()) == pattern.Width());
    for (int col = 0; col < pattern.Width(); ++col) {
      const char c = line[static_cast<std::size_t>(col)];
      assert(c == '#' || c == '.');
      if (c == '#') image.Set(x + col, y + row, ink);
    }
  }
}

}  // namespace deskcalc::artgen
