/*
 * Turns 8-bit colours into pixel values in one of two ways, fixed when the PixelFormat is built.
 * With channel masks the pixel is computed from them, with no request to the server. Without them
 * each new colour is asked of the server once, then found again in a list.
 */
#include "window/x11/pixel_format.h"

#include <bit>

#include <X11/Xlib.h>

#include <X11/Xutil.h>

namespace deskcalc {

namespace {

unsigned long Channel(unsigned long mask, std::uint8_t value) {
  // A zero mask would make the shift as wide as the type, which is undefined.
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const unsigned long top = mask >> shift;  // all ones, as wide as the channel
  // Adding 127 rounds to the nearest: in a 5-bit channel, 128 gives (128 * 31 + 127) / 255 = 16,
  // not 15.
  return ((value * top + 127) / 255) << shift;
}

}  // namespace

unsigned long TrueColorPixel(const ChannelMasks& masks, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return Channel(masks.red, r) | Channel(masks.green, g) | Channel(masks.blue, b);
}

PixelFormat::PixelFormat(Display* display, const std::optional<ChannelMasks>& masks, int depth,
                         unsigned long colormap)
    : display_(display),
      colormap_(colormap),
      depth_(depth),
      black_(BlackPixel(display, DefaultScreen(display))),
      white_(WhitePixel(display, DefaultScreen(display))) {
  true_color_ = masks.has_value();
  if (!true_color_) return;
  masks_ = *masks;
  // The bits of a pixel the colour leaves are its alpha.
  if (depth == 32) alpha_ = 0xffffffffUL & ~(masks_.red | masks_.green | masks_.blue);
  // Pixel() reads the masks and the alpha bits, so both must be set by now.
  black_ = Pixel(0, 0, 0);
  white_ = Pixel(255, 255, 255);
}

unsigned long PixelFormat::Pixel(std::uint8_t r, std::uint8_t g, std::uint8_t b) const {
  if (true_color_) return TrueColorPixel(masks_, r, g, b) | alpha_;
  const std::uint32_t rgb = static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | b;
  for (const Allocated& a : allocated_) {
    if (a.rgb == rgb) return a.pixel;
  }
  XColor colour{};
  colour.red = static_cast<unsigned short>(r * 257);
  colour.green = static_cast<unsigned short>(g * 257);
  colour.blue = static_cast<unsigned short>(b * 257);
  // A full colour map gives the nearer of black and white.
  unsigned long pixel = (r + g + b) / 3 >= 128 ? white_ : black_;
  if (XAllocColor(display_, colormap_, &colour) != 0) pixel = colour.pixel;
  // The fallback of a refused colour is kept too, so that colour is not asked for again.
  allocated_.push_back({rgb, pixel});
  return pixel;
}

}  // namespace deskcalc
