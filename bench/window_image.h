// Pixels of a rectangle of a window as the X server holds them, for telling
// when a program has drawn what it should. Reads with XGetImage; each read is
// a round trip to the server, whose cost the benchmark reports.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "bench/clock.h"

namespace deskcalc::bench {

struct Area {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// One 32-bit value per pixel, row by row; empty when the window could not be read.
using Pixels = std::vector<std::uint32_t>;

Pixels Capture(Display* display, Window window, Area area);

// Blanks the square corners (`corner` pixels a side) that a rounded window
// shape leaves to whatever lies behind it, so only the window's own pixels compare.
void MaskCorners(Pixels& pixels, Area area, int corner);

// Reads `area` again and again until it equals `wanted` (after MaskCorners with
// `corner`, when non-zero); the time of the first matching read, or nothing by the deadline.
std::optional<Clock::time_point> WaitForPixels(Display* display, Window window, Area area,
                                               const Pixels& wanted, int corner,
                                               Clock::time_point deadline);

// The median time of one Capture of `area`, in milliseconds, over `reads` reads.
double CaptureCostMs(Display* display, Window window, Area area, int reads);

}  // namespace deskcalc::bench
