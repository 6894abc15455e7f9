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
  // One bit a pixel, the box's width and the font's rows (or the box's): a set bit is ink.
  const int w = place_.w;
  const int top = whole_box ? 0 : art::kReadoutTopPad * scale_;  // the bitmap's first row in the box
  const int h = whole_box ? place_.h : art::kFontHeight * scale_;
  const std::size_t stride = static_cast<std::size_t>(w + 7) / 8;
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
          for (int dy = 0; dy < scale_; ++dy) {
            const int y = art::kReadoutTopPad * scale_ + row * scale_ + dy - top;
            if (y < 0 || y >= h) continue;
            bits[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x / 8)] |=
                static_cast<char>(1 << (x % 8));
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
  image.byte_order = LSBFirst;  // Xlib reorders for the server as it sends
  image.bitmap_unit = 8;
  image.bitmap_bit_order = LSBFirst;
  image.bitmap_pad = 8;
  image.depth = 1;
  image.bytes_per_line = static_cast<int>(stride);
  image.bits_per_pixel = 1;
  if (XInitImage(&image) == 0) return;
  // The black pen's background is the window's white: the paper of the bitmap.
  XPutImage(x_.Dpy(), window, x_.Gc(Pen::Black), &image, 0, 0, place_.x, place_.y + top,
            static_cast<unsigned>(w), static_cast<unsigned>(h));
}

}  // namespace deskcalc
