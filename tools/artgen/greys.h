// The grey levels the calculator's face is painted with (palette entry n is the
// grey of level n). No other level appears in it.
#pragma once

#include <cstdint>

namespace deskcalc::artgen {

inline constexpr std::uint8_t kBlack = 0;
inline constexpr std::uint8_t kDarkGrey = 206;   // the close box's outline, the stipple's darkest
inline constexpr std::uint8_t kMidGrey = 222;
inline constexpr std::uint8_t kLightGrey = 239;
inline constexpr std::uint8_t kWhite = 255;

}  // namespace deskcalc::artgen
