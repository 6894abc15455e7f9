/*
 * Turns 8-bit colours into pixel values for the default visual of the display's default screen.
 * The constructor reads the visual once, and Pixel then takes one of two ways: arithmetic on the
 * channel masks, or a colour map allocation remembered in a list that later calls search first.
 */
#include "window/pixel_format.h"

#include <bit>

#include <X11/Xlib.h>

#include <X11/Xutil.h>

namespace deskcalc {

namespace {

unsigned long Channel(unsigned long mask, std::uint8_t value) {
  // An empty mask has no lowest set bit: the count would be the type's full width, and shifting by
  // that is undefined.
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const unsigned long top = mask >> shift;  // all ones, as wide as the channel
  // Adding 127 before dividing by 255 rounds to nearest. With mask 0xf800 and value 128, shift is
  // 11 and top 31: 4095 / 255 gives 16, placed as 0x8000.
  return ((value * top + 127) / 255) << shift;
}

}  // namespace

unsigned long TrueColorPixel(const ChannelMasks& masks, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return Channel(masks.red, r) | Channel(masks.green, g) | Channel(masks.blue, b);
}

PixelFormat::PixelFormat(Display* display)
    : display_(display),
      depth_(DefaultDepth(display, DefaultScreen(display))),
      black_(BlackPixel(display, DefaultScreen(display))),
      white_(WhitePixel(display, DefaultScreen(display))) {
  const Visual* visual = DefaultVisual(display, DefaultScreen(display));
  true_color_ = visual->c_class == TrueColor || visual->c_class == DirectColor;
  if (true_color_) masks_ = {visual->red_mask, visual->green_mask, visual->blue_mask};
}

unsigned long PixelFormat::Pixel(std::uint8_t r, std::uint8_t g, std::uint8_t b) const {
  if (true_color_) return TrueColorPixel(masks_, r, g, b);
  const std::uint32_t rgb = static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | b;
  for (const Allocated& a : allocated_) {
    if (a.rgb == rgb) return a.pixel;
  }
  XColor colour{};
  // X channels have 16 bits; times 257 maps 255 to exactly 65535.
  colour.red = static_cast<unsigned short>(r * 257);
  colour.green = static_cast<unsigned short>(g * 257);
  colour.blue = static_cast<unsigned short>(b * 257);
  // A full colour map gives the nearer of black and white.
  unsigned long pixel = (r + g + b) / 3 >= 128 ? white_ : black_;
  if (XAllocColor(display_, DefaultColormap(display_, DefaultScreen(display_)), &colour) != 0) pixel = colour.pixel;
  // The black or white fallback is remembered too, so a refused colour is not asked for again.
  allocated_.push_back({rgb, pixel});
  return pixel;
}

}  // namespace deskcalc
