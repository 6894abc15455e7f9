// Reading the readout off the screen: whether a picture of the readout's box shows
// a given caption in the program's own pixel font, black on white, right-aligned,
// cut on the left when it is wider than the box. Compares pixels only.
#pragma once

#include <string>
#include <string_view>

#include "tests/x11/screen_image.h"

namespace deskcalc::x11test {

// The widest gap left of the box's right edge that still counts as right-aligned,
// in font pixels.
inline constexpr int kMaxRightMargin = 3;

// Whether `box` shows exactly `caption` drawn at `scale` (each font pixel a
// scale x scale block): every dark pixel is ink of its glyphs and every glyph pixel
// is dark, the text standing anywhere in the box's height and at most
// kMaxRightMargin font pixels from its right edge.
bool ShowsCaption(const Image& box, std::string_view caption, int scale = 1);

// `caption` drawn as '#' and '.' rows, for failure messages.
std::string CaptionArt(std::string_view caption);

}  // namespace deskcalc::x11test
