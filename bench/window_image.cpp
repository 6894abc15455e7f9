/*
 * Reads a window's rectangle, blanks its corners and compares it with a wanted picture, either
 * until they agree or a fixed number of times to learn what such a read costs. Both ways use the
 * same capture, mask and comparison, so the cost describes the wait's own resolution.
 */
#include "bench/window_image.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace deskcalc::bench {

Pixels Capture(Display* display, Window window, Area area) {
  return x11test::GrabWindow(display, window, area.x, area.y, area.w, area.h).value_or(Pixels{});
}

void MaskCorners(Pixels& pixels, Area area, int corner) {
  // A failed capture has no pixels to index; otherwise the picture must hold area.w * area.h of
  // them.
  if (pixels.pixels.empty()) return;
  for (int y = 0; y < area.h; ++y) {
    const bool edge_row = y < corner || y >= area.h - corner;
    if (!edge_row) continue;
    for (int x = 0; x < area.w; ++x) {
      // For 106 x 168 and a corner of 8, this clears columns 0 to 7 and 98 to 105 in rows 0 to 7
      // and 160 to 167. A corner of 0 clears nothing.
      if (x < corner || x >= area.w - corner) pixels.pixels[static_cast<std::size_t>(y * area.w + x)] = 0;
    }
  }
}

std::optional<Clock::time_point> WaitForPixels(Display* display, Window window, Area area,
                                               const Pixels& wanted, int corner,
                                               Clock::time_point deadline) {
  while (Clock::now() < deadline) {
    Pixels now = Capture(display, window, area);
    // Taken before masking and comparing, so their cost is not added to the reported time.
    const Clock::time_point at = Clock::now();
    MaskCorners(now, area, corner);
    if (!now.pixels.empty() && now == wanted) return at;
  }
  return std::nullopt;
}

double WaitReadCostMs(Display* display, Window window, Area area, const Pixels& wanted, int corner, int reads) {
  std::vector<double> costs;
  int matched = 0;
  for (int i = 0; i < reads; ++i) {
    const Clock::time_point from = Clock::now();
    Pixels now = Capture(display, window, area);
    MaskCorners(now, area, corner);
    matched += now == wanted ? 1 : 0;
    costs.push_back(MsBetween(from, Clock::now()));
  }
  // Also covers zero reads, so the median below has an element to take.
  if (matched == 0) throw std::runtime_error("the window never showed the pixels it is timed against");
  std::sort(costs.begin(), costs.end());
  // With 50 reads this is element 25, the upper of the two middle ones.
  return costs[costs.size() / 2];
}

double CaptureCostMs(Display* display, Window window, Area area, int reads) {
  std::vector<double> costs;
  for (int i = 0; i < reads; ++i) {
    const Clock::time_point from = Clock::now();
    Capture(display, window, area);
    costs.push_back(MsBetween(from, Clock::now()));
  }
  std::sort(costs.begin(), costs.end());
  return costs.empty() ? 0.0 : costs[costs.size() / 2];
}

}  // namespace deskcalc::bench
