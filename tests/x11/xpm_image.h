// The program's embedded pictures as screen images, to hold the screen against:
// reads the XPM data of the art library (colours given as #RRGGBB). No drawing.
#pragma once

#include "art/pictures.h"
#include "tests/x11/screen_image.h"

namespace deskcalc::x11test {

// Throws std::invalid_argument on XPM data it cannot read.
Image FromXpm(art::Xpm xpm);

}  // namespace deskcalc::x11test
