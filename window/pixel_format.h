// How a colour becomes a pixel value on the screen's default visual: by the
// visual's channel masks on a true-colour screen (depth 15, 16, 24 or 30), or by a
// colour allocated once in the default colour map on an 8-bit screen. The
// calculator draws only greys, black and white, so a few allocations serve it.
#pragma once

#include <cstdint>
#include <vector>

#include "window/x_types.h"

namespace deskcalc {

// A true-colour visual's red, green and blue masks.
struct ChannelMasks {
  unsigned long red = 0;
  unsigned long green = 0;
  unsigned long blue = 0;
};

// The pixel of 8-bit (r, g, b) under `masks`: each channel scaled to its mask's
// width, rounded, and shifted into place.
unsigned long TrueColorPixel(const ChannelMasks& masks, std::uint8_t r, std::uint8_t g, std::uint8_t b);

class PixelFormat final {
 public:
  explicit PixelFormat(Display* display);

  [[nodiscard]] int Depth() const { return depth_; }
  [[nodiscard]] unsigned long Black() const { return black_; }
  [[nodiscard]] unsigned long White() const { return white_; }
  // The pixel nearest (r, g, b) on this screen.
  [[nodiscard]] unsigned long Pixel(std::uint8_t r, std::uint8_t g, std::uint8_t b) const;

 private:
  struct Allocated {
    std::uint32_t rgb = 0;
    unsigned long pixel = 0;
  };

  Display* display_;
  int depth_ = 0;
  bool true_color_ = false;
  ChannelMasks masks_;
  unsigned long black_ = 0;
  unsigned long white_ = 1;
  mutable std::vector<Allocated> allocated_;  // colours of a colour-mapped screen, as first asked for
};

}  // namespace deskcalc
