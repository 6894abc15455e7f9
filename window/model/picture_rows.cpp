#include "window/model/picture_rows.h"

#include <cassert>

namespace deskcalc {

void PictureRows::RowEntries(int y, int scale, int x, int count, std::uint8_t* entries) const {
  assert(y >= 0 && y < picture_.height && scale >= 1 && x >= 0 && count >= 0 &&
         x + count <= picture_.width * scale);
  // The row's bits read in order, a byte at a time when the next entry needs it (so
  // never past the byte that holds the last one asked for); the entry taken last
  // lies in `bits` just above the `held` bits still to be taken.
  const int size = picture_.bits;
  const unsigned mask = (1u << size) - 1;
  const int first_bit = x / scale * size;
  const std::uint8_t* next =
      picture_.pixels + static_cast<std::ptrdiff_t>(y) * picture_.RowBytes() + first_bit / 8;
  unsigned bits = 0;  // only its low bits matter: older ones shift out at the top
  int held = -(first_bit % 8);  // the first byte's bits before the first entry are not held
  int left = 0;                 // output pixels still to come from the entry taken last
  std::uint8_t entry = 0;
  for (int skip = x % scale, i = 0; i < count; ++i) {
    if (left == 0) {
      while (held < size) {
        bits = (bits << 8) | *next++;
        held += 8;
      }
      held -= size;
      entry = static_cast<std::uint8_t>((bits >> held) & mask);
      left = scale - skip;
      skip = 0;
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
