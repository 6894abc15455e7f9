#include "tests/x11/screen_image.h"

#include "tests/x11/xlib.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace deskcalc::x11test {

namespace {

// 8-bit red, green and blue of a pixel that is not its own colour as it lies: by the
// visual's masks on a true-colour screen, from the colour map on any other. A
// window of another visual than the screen's (32 bits with alpha) is read by its own.
class PixelColours final {
 public:
  explicit PixelColours(Display* display, Visual* visual = nullptr)
      : display_(display), visual_(visual != nullptr ? visual : DefaultVisual(display, DefaultScreen(display))) {}

  std::uint32_t Rgb(unsigned long pixel) {
    // A direct-colour pixel indexes the colour map, channel by channel, like any
    // other but a true-colour one.
    if (visual_->c_class == TrueColor) {
      return Channel(pixel, visual_->red_mask) << 16 | Channel(pixel, visual_->green_mask) << 8 |
             Channel(pixel, visual_->blue_mask);
    }
    for (const auto& [known, rgb] : known_) {
      if (known == pixel) return rgb;
    }
    XColor colour{};
    colour.pixel = pixel;
    XQueryColor(display_, DefaultColormap(display_, DefaultScreen(display_)), &colour);
    const std::uint32_t rgb = static_cast<std::uint32_t>(colour.red >> 8) << 16 |
                              static_cast<std::uint32_t>(colour.green >> 8) << 8 | (colour.blue >> 8);
    known_.emplace_back(pixel, rgb);
    return rgb;
  }

 private:
  static std::uint32_t Channel(unsigned long pixel, unsigned long mask) {
    const int shift = std::countr_zero(mask);
    const unsigned long top = mask >> shift;
    return static_cast<std::uint32_t>((((pixel & mask) >> shift) * 255 + top / 2) / top);
  }

  Display* display_;
  Visual* visual_;
  std::vector<std::pair<unsigned long, std::uint32_t>> known_;
};

std::vector<std::pair<Display*, Display*>>& Readers() {
  static std::vector<std::pair<Display*, Display*>> readers;
  return readers;
}

// The connection to read `display`'s pixels over, everything sent on `display`
// carried out first.
Display* ReaderOf(Display* display) {
  for (const auto& [of, reader] : Readers()) {
    if (of == display) {
      XSync(display, False);
      return reader;
    }
  }
  return display;
}

}  // namespace

void ReadImagesOver(Display* display, Display* reader) {
  ForgetImageReader(display);
  Readers().emplace_back(display, reader);
}

void ForgetImageReader(Display* display) {
  std::erase_if(Readers(), [display](const auto& entry) { return entry.first == display; });
}

std::optional<Image> GrabWindow(Display* shown_on, Window window, int x, int y, int width, int height) {
  Display* display = ReaderOf(shown_on);
  XImage* shot = XGetImage(display, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                           AllPlanes, ZPixmap);
  if (shot == nullptr) return std::nullopt;
  Image image{width, height, {}};
  image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // A 32-bit image in our byte order with 8-bit channels is read as it lies, which
  // is what keeps a read of the whole calculator cheap for a caller that reads again
  // and again: a 24-bit window on the screen's true-colour visual, or a 32-bit one,
  // whose visual is the true-colour one with alpha that the Composite extension adds.
  const bool plain = (shot->depth == 24 || shot->depth == 32) && shot->bits_per_pixel == 32 &&
                     shot->red_mask == 0xff0000 && shot->green_mask == 0xff00 && shot->blue_mask == 0xff &&
                     shot->byte_order == (std::endian::native == std::endian::little ? LSBFirst : MSBFirst);
  XWindowAttributes attributes{};
  Visual* own = !(plain && shot->depth == 32) && shot->depth != DefaultDepth(display, DefaultScreen(display)) &&
                        XGetWindowAttributes(display, window, &attributes) != 0
                    ? attributes.visual
                    : nullptr;
  PixelColours colours(display, own);
  // A 24-bit pixel is its colour on a true-colour visual only; on a direct-colour
  // one, the colour map tells.
  const Visual* visual = own != nullptr ? own : DefaultVisual(display, DefaultScreen(display));
  const bool true_colour = (plain && shot->depth == 32) || visual->c_class == TrueColor;
  for (int row = 0; row < height; ++row) {
    std::uint32_t* out = image.pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
    if (plain && true_colour) {
      const char* in = shot->data + static_cast<std::ptrdiff_t>(row) * shot->bytes_per_line;
      std::memcpy(out, in, static_cast<std::size_t>(width) * sizeof(std::uint32_t));
      for (int column = 0; column < width; ++column) out[column] &= 0xffffff;
      continue;
    }
    if (shot->depth == 24 && true_colour) {
      for (int column = 0; column < width; ++column) {
        out[column] = static_cast<std::uint32_t>(XGetPixel(shot, column, row) & 0xffffff);
      }
      continue;
    }
    for (int column = 0; column < width; ++column) out[column] = colours.Rgb(XGetPixel(shot, column, row));
  }
  XDestroyImage(shot);
  return image;
}

Image Enlarged(const Image& image, int scale) {
  Image large{image.width * scale, image.height * scale, {}};
  for (int y = 0; y < large.height; ++y) {
    for (int x = 0; x < large.width; ++x) large.pixels.push_back(image.At(x / scale, y / scale));
  }
  return large;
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
