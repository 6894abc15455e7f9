#include "window/x11/readout.h"

#include <cstddef>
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
  for (const PlacedGlyph& placed : LayOutCaption(calculator_.Caption(), w / scale_)) {
    const art::Glyph& glyph = *placed.glyph;
    for (int row = 0; row < art::kFontHeight; ++row) {
      const std::string_view line = glyph.rows[static_cast<std::size_t>(row)];
      for (int col = 0; col < glyph.width && col < static_cast<int>(line.size()); ++col) {
        if (line[static_cast<std::size_t>(col)] != '#') continue;
        for (int dx = 0; dx < scale_; ++dx) {
          // A glyph cut off on the left shows its columns inside the box only.
          const int x = (placed.x + col) * scale_ + dx;
          if (x < 0 || x >= w) continue;
          const auto bit = static_cast<char>(lsb_first ? 1 << (x % 8) : 0x80 >> (x % 8));
          for (int dy = 0; dy < scale_; ++dy) {
            const int y = art::kReadoutTopPad * scale_ + row * scale_ + dy - top;
            if (y < 0 || y >= h) continue;
            bits[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x / 8)] |= bit;
          }
        }
      }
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
