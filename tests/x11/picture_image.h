// The program's embedded pictures as screen images, to hold the screen against:
// the art library's stored pictures read with the tests' own reader. No drawing.
#pragma once

#include <vector>

#include "art/pictures.h"
#include "tests/x11/screen_image.h"

namespace deskcalc::x11test {

// The pixel value of a colour that shows what lies behind: no RGB value has it.
inline constexpr std::uint32_t kTransparent = 0xff000000;

// Throws std::invalid_argument on a picture it cannot read.
Image FromPicture(const art::Picture& stored);

// The face's pixels beyond its black outline, row by row: the white reached from
// the picture's four corners without crossing any other colour (steps to the four
// neighbours only, so a diagonal step of the outline holds). The window's shape
// must leave out exactly these.
std::vector<bool> BeyondOutline(const Image& face);

}  // namespace deskcalc::x11test
