// Reads the embedded XPM pictures (one "#RRGGBB" colour or "None" per key, one to
// two characters a pixel) a row at a time, each picture pixel widened to a whole
// scale. Decoding only: no drawing, nothing kept but the palette.
#pragma once

#include <cstdint>
#include <vector>

#include "art/pictures.h"

namespace deskcalc {

class XpmRows final {
 public:
  explicit XpmRows(art::Xpm xpm);

  [[nodiscard]] int Width() const { return width_; }
  [[nodiscard]] int Height() const { return height_; }

  // Pixels `x` to `x + count - 1` of row `y` of the picture enlarged `scale` times
  // (each picture pixel `scale` pixels wide), as 8-bit red, green and blue: 3 *
  // `count` bytes from `rgb`. `y` is a row of the picture itself.
  void Row(int y, int scale, int x, int count, std::uint8_t* rgb) const;
  // Row `y` of the picture as it is, `Width()` pixels of 0xAARRGGBB: alpha 0 for a
  // "None" pixel, 0xff for every other.
  void RowArgb(int y, std::uint32_t* argb) const;

 private:
  struct Colour {
    unsigned key = 0;  // the pixel's characters, the first in the high byte
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool opaque = true;
  };
  [[nodiscard]] const Colour& Find(unsigned key) const;
  [[nodiscard]] const char* Pixels(int y) const;

  art::Xpm xpm_;
  int width_ = 0;
  int height_ = 0;
  int chars_per_pixel_ = 1;
  std::vector<Colour> palette_;  // sorted by key
};

}  // namespace deskcalc
