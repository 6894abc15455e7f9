// The bold pixel letters of the title bar's word "Calculator", as text.
#pragma once

#include <cstdint>
#include <string_view>

#include "image.h"
#include "pattern.h"

namespace deskcalc::artgen {

// Rows of every title letter: capitals and ascenders use all of them, the
// small letters the bottom six.
inline constexpr int kTitleLetterHeight = 9;

// The letter `c` (only those of "Calculator" exist).
const Pattern& TitleLetter(char c);

// Columns that `text` takes, one blank column between letters.
int TitleWidth(std::string_view text);

// Writes `text` with its top-left corner at (x, y).
void DrawTitle(Image& image, std::string_view text, int x, int y, std::uint8_t ink);

}  // namespace deskcalc::artgen
