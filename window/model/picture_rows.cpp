#include "window/model/picture_rows.h"

#include <cassert>

namespace deskcalc {

void PictureRows::RowEntries(int y, int scale, int x, int count, std::uint8_t* entries) const {
  assert(y >= 0 && y < picture_.height && scale >= 1 && x >= 0 && count >= 0 &&
         x + count <= picture_.width * scale);
  int source = x / scale;
  int left = scale - x % scale;  // output pixels still to come from `source`
  std::uint8_t entry = count > 0 ? static_cast<std::uint8_t>(picture_.Entry(source, y)) : 0;
  for (int i = 0; i < count; ++i) {
    if (left == 0) {
      entry = static_cast<std::uint8_t>(picture_.Entry(++source, y));
      left = scale;
    }
    *entries++ = entry;
    --left;
  }
}

void PictureRows::Row(int y, int scale, int x, int count, std::uint8_t* rgb) const {
  assert(y >= 0 && y < picture_.height && scale >= 1 && x >= 0 && count >= 0 &&
         x + count <= picture_.width * scale);
  for (int out = x; out < x + count; ++out) {
    const std::uint32_t c = picture_.Argb(out / scale, y);
    *rgb++ = static_cast<std::uint8_t>(c >> 16);
    *rgb++ = static_cast<std::uint8_t>(c >> 8);
    *rgb++ = static_cast<std::uint8_t>(c);
  }
}

void PictureRows::RowArgb(int y, std::uint32_t* argb) const {
  assert(y >= 0 && y < picture_.height);
  for (int x = 0; x < picture_.width; ++x) {
    const std::uint32_t c = picture_.Argb(x, y);
    // A colour that shows what lies behind has no colour of its own.
    *argb++ = (c >> 24) == 0 ? 0u : c;
  }
}

}  // namespace deskcalc
