#include "window/x11/readout.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

#include <X11/Xlib.h>

#include <X11/Xutil.h>

#include "art/pictures.h"
#include "window/model/readout_layout.h"
#include "window/x11/x_connection.h"

namespace deskcalc {

void Readout::Send(XWindowId window, bool whole_box) const {
  Display* display = x_.Dpy();
  // One bit a pixel, the box's width and the font's rows (or the box's): a set bit
  // is ink. The bits are laid out as the server keeps a bitmap, so that Xlib sends
  // them as they are; a server whose bit and byte orders disagree within a unit of
  // more than a byte gets them in bytes, which Xlib reorders.
  const bool servers_own = BitmapUnit(display) == 8 || BitmapBitOrder(display) == ImageByteOrder(display);
  const bool lsb_first = servers_own ? BitmapBitOrder(display) == LSBFirst : true;
  const int pad = servers_own ? BitmapPad(display) : 8;
  const int w = place_.w;
  const int top = whole_box ? 0 : art::kReadoutTopPad * scale_;  // the bitmap's first row in the box
  const int h = whole_box ? place_.h : art::kFontHeight * scale_;
  const std::size_t stride = static_cast<std::size_t>((w + pad - 1) / pad * pad / 8);
  std::vector<char> bits(stride * static_cast<std::size_t>(h));
  // Each font row's ink goes into the first of the `scale_` bitmap rows it makes,
  // which are then copied from it; a glyph cut off on the left shows its columns
  // inside the box only.
  const auto first_row = [&](int row) { return (art::kReadoutTopPad + row) * scale_ - top; };
  const auto whole = [&](int row) { return first_row(row) >= 0 && first_row(row) + scale_ <= h; };
  for (const PlacedGlyph& placed : LayOutCaption(calculator_.Caption(), w / scale_)) {
    const art::Glyph& glyph = *placed.glyph;
    for (int row = 0; row < art::kFontHeight; ++row) {
      if (!whole(row)) continue;
      char* out = bits.data() + static_cast<std::size_t>(first_row(row)) * stride;
      const std::string_view line = glyph.rows[static_cast<std::size_t>(row)];
      const int cols = std::min(glyph.width, static_cast<int>(line.size()));
      for (int col = 0; col < cols; ++col) {
        if (line[static_cast<std::size_t>(col)] != '#') continue;
        const int end = std::min(w, (placed.x + col + 1) * scale_);
        for (int x = std::max(0, (placed.x + col) * scale_); x < end; ++x) {
          out[x / 8] |= static_cast<char>(lsb_first ? 1 << (x % 8) : 0x80 >> (x % 8));
        }
      }
    }
  }
  for (int row = 0; row < art::kFontHeight; ++row) {
    if (!whole(row)) continue;
    const char* made = bits.data() + static_cast<std::size_t>(first_row(row)) * stride;
    for (int dy = 1; dy < scale_; ++dy) {
      std::memcpy(bits.data() + static_cast<std::size_t>(first_row(row) + dy) * stride, made, stride);
    }
  }
  XImage image{};
  image.width = w;
  image.height = h;
  image.format = XYBitmap;
  image.data = bits.data();
  image.byte_order = servers_own ? ImageByteOrder(display) : LSBFirst;
  image.bitmap_unit = servers_own ? BitmapUnit(display) : 8;
  image.bitmap_bit_order = lsb_first ? LSBFirst : MSBFirst;
  image.bitmap_pad = pad;
  image.depth = 1;
  image.bytes_per_line = static_cast<int>(stride);
  image.bits_per_pixel = 1;
  if (XInitImage(&image) == 0) return;
  // The black pen's background is the window's white: the paper of the bitmap.
  XPutImage(display, window, x_.Gc(Pen::Black), &image, 0, 0, place_.x, place_.y + top, static_cast<unsigned>(w),
            static_cast<unsigned>(h));
}

}  // namespace deskcalc
