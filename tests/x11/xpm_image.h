// The program's embedded pictures as screen images, to hold the screen against:
// the XPM data of the art library read with the tests' XPM reader. No drawing.
#pragma once

#include "art/pictures.h"
#include "tests/x11/screen_image.h"

namespace deskcalc::x11test {

// The pixel value of the XPM colour "None": no RGB value has it.
inline constexpr std::uint32_t kTransparent = 0xff000000;

// Throws std::invalid_argument on XPM data it cannot read.
Image FromXpm(art::Xpm xpm);

}  // namespace deskcalc::x11test
