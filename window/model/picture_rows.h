// Reads the embedded pictures (a few palette colours, each pixel its entry in a few
// bits) a row at a time, each picture pixel widened to a whole scale. Reading only:
// no drawing, nothing copied out of the stored pixels.
#pragma once

#include <cstdint>

#include "art/pictures.h"

namespace deskcalc {

class PictureRows final {
 public:
  explicit PictureRows(const art::Picture& picture) : picture_(picture) {}

  [[nodiscard]] int Width() const { return picture_.width; }
  [[nodiscard]] int Height() const { return picture_.height; }

  // Pixels `x` to `x + count - 1` of row `y` of the picture enlarged `scale` times
  // (each picture pixel `scale` pixels wide), as 8-bit red, green and blue: 3 *
  // `count` bytes from `rgb`. `y` is a row of the picture itself.
  void Row(int y, int scale, int x, int count, std::uint8_t* rgb) const;
  // Row `y` of the picture as it is, `Width()` pixels of 0xAARRGGBB: alpha 0 where
  // what lies behind shows, 0xff for every other.
  void RowArgb(int y, std::uint32_t* argb) const;
  // Pixels `x` to `x + count - 1` of row `y` at `scale`, as palette entries, one
  // byte each.
  void RowEntries(int y, int scale, int x, int count, std::uint8_t* entries) const;

 private:
  art::Picture picture_;
};

}  // namespace deskcalc
