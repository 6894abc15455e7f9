// The program icon: a small grey calculator with a white display at the top and
// a grid of white keys, in the classic 16-colour palette.
#pragma once

#include <vector>

#include "image.h"
#include "png.h"
#include "xpm.h"

namespace deskcalc::artgen {

// Pixel values are palette indices: 0 to 15 the classic colours, kIconClear
// for the pixels around the calculator, which show what lies behind the icon.
inline constexpr std::uint8_t kIconClear = 16;

Image DrawIcon16();
Image DrawIcon32();

// The 16 classic colours (black, maroon, ..., silver, grey, ..., white), then
// "None" for kIconClear.
std::vector<XpmColour> IconXpmTable();
// The same colours for PNG; kIconClear is the last entry, made transparent.
std::vector<Rgb> IconPngPalette();

}  // namespace deskcalc::artgen
