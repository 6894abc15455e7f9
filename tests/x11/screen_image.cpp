#include "tests/x11/screen_image.h"

#include <X11/Xutil.h>

#include <stdexcept>

namespace deskcalc::x11test {

Image Grab(Display* display, int x, int y, int width, int height) {
  XImage* shot = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                           static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (shot == nullptr) throw std::runtime_error("XGetImage failed");
  Image image{width, height, {}};
  image.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      image.pixels.push_back(static_cast<std::uint32_t>(XGetPixel(shot, column, row) & 0xffffff));
    }
  }
  XDestroyImage(shot);
  return image;
}

Image Crop(const Image& image, int x, int y, int width, int height) {
  Image part{width, height, {}};
  for (int row = y; row < y + height; ++row) {
    for (int column = x; column < x + width; ++column) part.pixels.push_back(image.At(column, row));
  }
  return part;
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
