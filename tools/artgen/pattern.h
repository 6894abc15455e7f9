// Pixel characters written as text: rows of '#' (ink) and '.' (paper), and
// stamping them into a picture. The glyph tables themselves live elsewhere.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "image.h"

namespace deskcalc::artgen {

struct Pattern {
  std::vector<std::string_view> rows;  // top row first, all of one width

  Pattern(std::initializer_list<std::string_view> r) : rows(r) {}
  int Width() const { return rows.empty() ? 0 : static_cast<int>(rows.front().size()); }
  int Height() const { return static_cast<int>(rows.size()); }
};

// Sets the pattern's ink pixels to `ink`, its top-left corner at (x, y); paper
// pixels keep what lies under them.
void Stamp(Image& image, const Pattern& pattern, int x, int y, std::uint8_t ink);

}  // namespace deskcalc::artgen
