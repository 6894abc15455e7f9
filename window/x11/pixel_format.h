// How a colour becomes a pixel value on the program's visual: by the visual's
// channel masks on a true-colour visual (depth 15, 16, 24 or 30, or 32 with an
// alpha channel, each pixel opaque but those asked for as transparent), or by a
// colour allocated once in the colour map on an 8-bit screen. The calculator
// draws only greys, black and white, so a few allocations serve it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "window/x11/x_types.h"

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
  // A visual of `depth` with `colormap`: true colour by `masks`, or colour-mapped
  // when `masks` is nothing.
  PixelFormat(Display* display, const std::optional<ChannelMasks>& masks, int depth, unsigned long colormap);

  [[nodiscard]] int Depth() const { return depth_; }
  // An alpha channel: the pixels outside the window's outline can be transparent,
  // for a compositor that shows a window's alpha but not its shape.
  [[nodiscard]] bool HasAlpha() const { return alpha_ != 0; }
  // Nothing at all: the desktop shows through, where a compositor draws alpha.
  [[nodiscard]] unsigned long Transparent() const { return 0; }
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
  unsigned long colormap_;
  int depth_ = 0;
  unsigned long alpha_ = 0;  // the alpha channel's bits, all set in an opaque pixel
  bool true_color_ = false;
  ChannelMasks masks_;
  unsigned long black_ = 0;
  unsigned long white_ = 1;
  mutable std::vector<Allocated> allocated_;  // colours of a colour-mapped screen, as first asked for
};

}  // namespace deskcalc
