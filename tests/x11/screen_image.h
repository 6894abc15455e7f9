// Pictures of what an X server shows: a rectangle of the screen or of one window
// read with XGetImage, as 0xRRGGBB pixels. Reading and comparing only.
#pragma once

#include "tests/x11/xlib.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace deskcalc::x11test {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, rows top to bottom

  [[nodiscard]] std::uint32_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
  bool operator==(const Image&) const = default;
};

// Each pixel of `image` as a scale x scale block: a picture drawn at a scale.
Image Enlarged(const Image& image, int scale);

// Where the pixels of `display`'s server are read: over `reader`, a connection of
// its own to the same server that selects no events and watches no damage. An
// image read over a connection that watches the root's DAMAGE can come back with a
// damage report in the middle of its pixels: the X server paints a window with a
// visual of its own (the calculator's 32-bit one) into the root as the read begins,
// and writes the report that painting makes before the rest of the image, so the
// connection reads pixels as events from then on and Xlib aborts. Until the display
// is forgotten, Grab and GrabWindow given `display` read over `reader`, once the
// server has carried out everything sent on `display` so far.
void ReadImagesOver(Display* display, Display* reader);
void ForgetImageReader(Display* display);

// The screen's pixels in the rectangle (which must lie on the screen).
Image Grab(Display* display, int x, int y, int width, int height);

// The pixels of a rectangle of `window`, in its own coordinates; nothing when the
// server cannot read it (the window is gone or not viewable). One round trip.
std::optional<Image> GrabWindow(Display* display, Window window, int x, int y, int width, int height);

// The part of `image` from (x, y), width x height.
Image Crop(const Image& image, int x, int y, int width, int height);

// Every pixel's colour inverted: a held key's face is the inverse of its resting face.
Image Inverse(const Image& image);

// Whether a pixel is dark: black ink on the white keys and readout.
inline bool IsDark(std::uint32_t rgb) {
  const unsigned r = (rgb >> 16) & 0xff;
  const unsigned g = (rgb >> 8) & 0xff;
  const unsigned b = rgb & 0xff;
  return r + g + b < 3 * 128;
}

// Rows of '#' (dark) and '.' (light), for failure messages.
std::string Art(const Image& image);

}  // namespace deskcalc::x11test
