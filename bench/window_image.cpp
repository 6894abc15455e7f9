#include "bench/window_image.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace deskcalc::bench {

Pixels Capture(Display* display, Window window, Area area) {
  XImage* image = XGetImage(display, window, area.x, area.y, static_cast<unsigned>(area.w),
                            static_cast<unsigned>(area.h), AllPlanes, ZPixmap);
  if (image == nullptr) return {};
  Pixels pixels(static_cast<std::size_t>(area.w * area.h));
  const bool plain = image->bits_per_pixel == 32 && image->byte_order == LSBFirst;
  for (int y = 0; y < area.h; ++y) {
    std::uint32_t* row = pixels.data() + static_cast<std::size_t>(y * area.w);
    if (plain) {
      std::memcpy(row, image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line,
                  static_cast<std::size_t>(area.w) * sizeof(std::uint32_t));
      continue;
    }
    for (int x = 0; x < area.w; ++x) row[x] = static_cast<std::uint32_t>(XGetPixel(image, x, y));
  }
  XDestroyImage(image);
  return pixels;
}

void MaskCorners(Pixels& pixels, Area area, int corner) {
  if (pixels.empty()) return;
  for (int y = 0; y < area.h; ++y) {
    const bool edge_row = y < corner || y >= area.h - corner;
    if (!edge_row) continue;
    for (int x = 0; x < area.w; ++x) {
      if (x < corner || x >= area.w - corner) pixels[static_cast<std::size_t>(y * area.w + x)] = 0;
    }
  }
}

std::optional<Clock::time_point> WaitForPixels(Display* display, Window window, Area area,
                                               const Pixels& wanted, int corner,
                                               Clock::time_point deadline) {
  while (Clock::now() < deadline) {
    Pixels now = Capture(display, window, area);
    const Clock::time_point at = Clock::now();
    MaskCorners(now, area, corner);
    if (!now.empty() && now == wanted) return at;
  }
  return std::nullopt;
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
