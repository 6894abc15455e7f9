#include "tests/x11/screen_image.h"

#include "tests/x11/xlib.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

namespace deskcalc::x11test {

std::optional<Image> GrabWindow(Display* display, Window window, int x, int y, int width, int height) {
  XImage* shot = XGetImage(display, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                           AllPlanes, ZPixmap);
  if (shot == nullptr) return std::nullopt;
  Image image{width, height, {}};
  image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // A 32-bit image in our byte order is read as it lies, which is what keeps a
  // read of the whole calculator cheap for a caller that reads again and again.
  const bool plain = shot->bits_per_pixel == 32 &&
                     shot->byte_order == (std::endian::native == std::endian::little ? LSBFirst : MSBFirst);
  for (int row = 0; row < height; ++row) {
    std::uint32_t* out = image.pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
    if (plain) {
      const char* in = shot->data + static_cast<std::ptrdiff_t>(row) * shot->bytes_per_line;
      std::memcpy(out, in, static_cast<std::size_t>(width) * sizeof(std::uint32_t));
      for (int column = 0; column < width; ++column) out[column] &= 0xffffff;
      continue;
    }
    for (int column = 0; column < width; ++column) {
      out[column] = static_cast<std::uint32_t>(XGetPixel(shot, column, row) & 0xffffff);
    }
  }
  XDestroyImage(shot);
  return image;
}

Image Grab(Display* display, int x, int y, int width, int height) {
  auto image = GrabWindow(display, DefaultRootWindow(display), x, y, width, height);
  if (!image) {
    throw std::runtime_error("XGetImage failed for " + std::to_string(width) + " x " + std::to_string(height) +
                             " at " + std::to_string(x) + ", " + std::to_string(y) + " on the screen");
  }
  return *std::move(image);
}

Image Crop(const Image& image, int x, int y, int width, int height) {
  Image part{width, height, {}};
  for (int row = y; row < y + height; ++row) {
    for (int column = x; column < x + width; ++column) part.pixels.push_back(image.At(column, row));
  }
  return part;
}

Image Inverse(const Image& image) {
  Image inverse = image;
  for (auto& pixel : inverse.pixels) pixel ^= 0xffffff;
  return inverse;
}

std::string Art(const Image& image) {
  std::string art;
  for (int row = 0; row < image.height; ++row) {
    for (int column = 0; column < image.width; ++column) art += IsDark(image.At(column, row)) ? '#' : '.';
    art += '\n';
  }
  return art;
}

}  // namespace deskcalc::x11test
