// The program's embedded pictures as screen images, to hold the screen against:
// the XPM data of the art library read with the tests' XPM reader. No drawing.
#pragma once

#include <vector>

#include "art/pictures.h"
#include "tests/x11/screen_image.h"

namespace deskcalc::x11test {

// The pixel value of the XPM colour "None": no RGB value has it.
inline constexpr std::uint32_t kTransparent = 0xff000000;

// Throws std::invalid_argument on XPM data it cannot read.
Image FromXpm(art::Xpm xpm);

// The face's pixels beyond its black outline, row by row: the white reached from
// the picture's four corners without crossing any other colour (steps to the four
// neighbours only, so a diagonal step of the outline holds). The window's shape
// must leave out exactly these.
std::vector<bool> BeyondOutline(const Image& face);

}  // namespace deskcalc::x11test
