// Writing palette pictures as PNG files through zlib, with stored (uncompressed)
// deflate blocks: the pictures are small, and their bytes stay the same whatever
// the compressor's version.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "image.h"

namespace deskcalc::artgen {

using Rgb = std::array<std::uint8_t, 3>;

// An 8-bit palette PNG: each pixel value is an index into `palette`. When
// `clear` is a valid index, that entry is fully transparent.
std::string Png(const Image& image, const std::vector<Rgb>& palette, int clear = -1);

}  // namespace deskcalc::artgen
