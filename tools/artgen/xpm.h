// Writing pictures as XPM text: the font's picture, and the reference copies of the
// program's pictures that the tests read with a reader of their own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "image.h"

namespace deskcalc::artgen {

struct XpmColour {
  std::string code;    // the characters that stand for it in the pixel rows
  std::string colour;  // "#RRGGBB" or "None"
  std::uint8_t value = 0;  // the pixel value it stands for
};

// Entry n is the grey of level n, code the level in two hex digits.
std::vector<XpmColour> GreyTable();
// Entry 0 black ("#"), entry 1 white ("."), standing for the levels 0 and 255.
std::vector<XpmColour> BitTable();

// The picture as an XPM array named `name`; every pixel value must have an entry.
std::string Xpm(std::string_view name, const Image& image, const std::vector<XpmColour>& table);

}  // namespace deskcalc::artgen
