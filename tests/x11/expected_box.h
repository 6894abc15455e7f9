// The divide-by-zero box as it should look on the screen: its face with the icon,
// the text set from the font's glyphs and the OK button's normal or pressed face,
// enlarged to a scale. Built from the pictures and the font; reads no screen.
#pragma once

#include "tests/x11/screen_image.h"

namespace deskcalc::x11test {

// Throws std::invalid_argument when the font lacks a letter of the message.
Image ExpectedBox(int scale, bool ok_pressed);

}  // namespace deskcalc::x11test
