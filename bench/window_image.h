// Waiting for a rectangle of a window to show given pixels, for telling when a
// program has drawn what it should. Each read is an XGetImage, a round trip to the
// server, whose cost the benchmark reports.
#pragma once

#include "tests/x11/xlib.h"

#include <optional>

#include "bench/clock.h"
#include "tests/x11/screen_image.h"

namespace deskcalc::bench {

struct Area {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// One 0xRRGGBB value per pixel, row by row; no pixels when the window could not be read.
using Pixels = x11test::Image;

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

// The same for one read of WaitForPixels: the capture, its corners blanked and its
// comparison with `wanted`. Throws std::runtime_error when no read equals `wanted`.
double WaitReadCostMs(Display* display, Window window, Area area, const Pixels& wanted, int corner, int reads);

}  // namespace deskcalc::bench
