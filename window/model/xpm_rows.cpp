/*
 * Parses the XPM's header and colour lines once, in the constructor, into a palette sorted by key.
 * The row readers then take a row's text from Pixels, pack each pixel's characters with KeyAt and
 * look the colour up with Find.
 */
#include "window/model/xpm_rows.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstring>

namespace deskcalc {

namespace {

// Packs the first character highest: "ab" gives 0x6162. The cast to unsigned char keeps a byte
// above 0x7f from sign-extending over the earlier one.
unsigned KeyAt(const char* text, int chars) {
  unsigned key = 0;
  for (int i = 0; i < chars; ++i) key = key << 8 | static_cast<unsigned char>(text[i]);
  return key;
}

// The width in "%2x" stops after two digits, so the green and blue digits that follow are not read
// in.
std::uint8_t Hex(const char* two) {
  unsigned value = 0;
  std::sscanf(two, "%2x", &value);
  return static_cast<std::uint8_t>(value);
}

}  // namespace

XpmRows::XpmRows(art::Xpm xpm) : xpm_(xpm) {
  int colours = 0;
  [[maybe_unused]] const int read =
      std::sscanf(xpm[0], "%d %d %d %d", &width_, &height_, &colours, &chars_per_pixel_);
  assert(read == 4 && chars_per_pixel_ >= 1 && chars_per_pixel_ <= 2);
  palette_.reserve(static_cast<std::size_t>(colours));
  for (int i = 1; i <= colours; ++i) {
    const char* line = xpm[i];
    // The search starts past the key, since a key may itself contain '#'.
    const char* hash = std::strchr(line + chars_per_pixel_, '#');
    if (hash == nullptr) {
      assert(std::strstr(line + chars_per_pixel_, "None") != nullptr);
      palette_.push_back({KeyAt(line, chars_per_pixel_), 0, 0, 0, false});
      continue;
    }
    assert(std::strlen(hash) >= 7);
    palette_.push_back({KeyAt(line, chars_per_pixel_), Hex(hash + 1), Hex(hash + 3), Hex(hash + 5), true});
  }
  // Find's binary search relies on this order.
  std::sort(palette_.begin(), palette_.end(), [](const Colour& a, const Colour& b) { return a.key < b.key; });
}

const XpmRows::Colour& XpmRows::Find(unsigned key) const {
  const auto at = std::lower_bound(palette_.begin(), palette_.end(), key,
                                   [](const Colour& c, unsigned k) { return c.key < k; });
  static constexpr Colour kMissing{};  // black, for a pixel of no listed colour
  if (at == palette_.end() || at->key != key) return kMissing;
  return *at;
}

void XpmRows::Row(int y, int scale, int x, int count, std::uint8_t* rgb) const {
  assert(y >= 0 && y < height_ && scale >= 1 && x >= 0 && count >= 0 && x + count <= width_ * scale);
  const char* pixels = Pixels(y);
  const Colour* c = nullptr;
  int source = -1;
  for (int out = x; out < x + count; ++out) {
    // The palette is searched once per picture pixel, not per output pixel: at scale 3, outputs 3
    // to 5 share source 1.
    if (out / scale != source) {
      source = out / scale;
      c = &Find(KeyAt(pixels + source * chars_per_pixel_, chars_per_pixel_));
    }
    *rgb++ = c->r;
    *rgb++ = c->g;
    *rgb++ = c->b;
  }
}

void XpmRows::RowArgb(int y, std::uint32_t* argb) const {
  const char* pixels = Pixels(y);
  for (int x = 0; x < width_; ++x) {
    const Colour& c = Find(KeyAt(pixels + x * chars_per_pixel_, chars_per_pixel_));
    *argb++ = c.opaque ? 0xff000000u | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b : 0u;
  }
}

const char* XpmRows::Pixels(int y) const {
  assert(y >= 0 && y < height_);
  return xpm_[1 + palette_.size() + static_cast<std::size_t>(y)];
}

}  // namespace deskcalc
