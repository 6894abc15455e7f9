// Reading the screenshot clients' files (grim's PPM, weston-screenshooter's PNG)
// into images of 0xRRGGBB pixels, with zlib alone. Decoding only.
#pragma once

#include <optional>
#include <string>

#include "tests/x11/screen_image.h"

namespace deskcalc::waylandtest {

// Nothing for a file that is missing or not of its kind.
std::optional<x11test::Image> ReadPpm(const std::string& path);
std::optional<x11test::Image> ReadPng(const std::string& path);

}  // namespace deskcalc::waylandtest
