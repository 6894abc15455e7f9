#include "window/x11/scaled_picture.h"

#include <algorithm>
#include <cstdint>
#include <bit>
#include <utility>
#include <vector>

#include <X11/Xlib.h>

#include <X11/Xutil.h>

#include "window/x11/x_connection.h"
#include "window/model/picture_rows.h"

namespace deskcalc {

namespace {

// Bands this many rows high go to the server one at a time, so that the program
// never holds more than a band of pixels.
constexpr int kBandRows = 16;

}  // namespace

ScaledPicture::ScaledPicture(const XConnection& x, const art::Picture& picture, int scale)
    : x_(x), picture_(picture), scale_(scale), w_(picture.width * scale), h_(picture.height * scale) {}

ScaledPicture::ScaledPicture(const XConnection& x, const art::Picture& picture, int scale,
                             std::vector<layout::Span> outline, int at_x, int at_y)
    : ScaledPicture(x, picture, scale) {
  if (!x.Pixels().HasAlpha()) return;
  outline_ = std::move(outline);
  at_x_ = at_x;
  at_y_ = at_y;
}

ScaledPicture::~ScaledPicture() {
  if (pixmap_ != 0) XFreePixmap(x_.Dpy(), pixmap_);
}

void ScaledPicture::Make() {
  Display* display = x_.Dpy();
  const PixelFormat& format = x_.Pixels();
  pixmap_ = XCreatePixmap(display, x_.Root(), static_cast<unsigned>(w_), static_cast<unsigned>(h_),
                          static_cast<unsigned>(format.Depth()));
  const int band_rows = std::min(kBandRows, h_);
  XImage* band = XCreateImage(display, static_cast<Visual*>(x_.Visual()), static_cast<unsigned>(format.Depth()),
                              ZPixmap, 0, nullptr, static_cast<unsigned>(w_), static_cast<unsigned>(band_rows),
                              BitmapPad(display), 0);
  if (band == nullptr) return;
  std::vector<char> data(static_cast<std::size_t>(band->bytes_per_line) * static_cast<std::size_t>(band_rows));
  band->data = data.data();

  // A picture holds a few colours: each one's pixel is worked out once.
  std::vector<unsigned long> pixel_of(static_cast<std::size_t>(picture_.colours));
  for (std::size_t i = 0; i < pixel_of.size(); ++i) {
    const std::uint32_t c = picture_.palette[i];
    pixel_of[i] = (c >> 24) == 0 ? format.Transparent()
                                 : format.Pixel(static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                                                static_cast<std::uint8_t>(c));
  }
  // Where the band's pixels are the host's 32-bit words, they are written as such.
  const bool words = band->bits_per_pixel == 32 && band->byte_order == (std::endian::native == std::endian::little
                                                                             ? LSBFirst
                                                                             : MSBFirst);
  const PictureRows rows(picture_);
  std::vector<std::uint8_t> entries(static_cast<std::size_t>(w_));
  for (int top = 0; top < h_; top += band_rows) {
    const int height = std::min(band_rows, h_ - top);
    for (int y = 0; y < height; ++y) {
      // Each picture row gives `scale_` rows of the band alike.
      if ((top + y) % scale_ == 0 || y == 0) rows.RowEntries((top + y) / scale_, scale_, 0, w_, entries.data());
      if (words) {
        auto* out = reinterpret_cast<std::uint32_t*>(band->data + static_cast<std::ptrdiff_t>(y) * band->bytes_per_line);
        for (int x = 0; x < w_; ++x) out[x] = static_cast<std::uint32_t>(pixel_of[entries[static_cast<std::size_t>(x)]]);
      } else {
        for (int x = 0; x < w_; ++x) XPutPixel(band, x, y, pixel_of[entries[static_cast<std::size_t>(x)]]);
      }
      // Outside the window's outline: the desktop shows through.
      const int row = at_y_ + top + y;
      if (!outline_.empty() && row >= 0 && static_cast<std::size_t>(row) < outline_.size()) {
        const layout::Span& keep = outline_[static_cast<std::size_t>(row)];
        // The band's pixels left of the span and from its end on (all of them for an
        // empty span).
        const int begin = std::clamp(keep.x_begin - at_x_, 0, w_);
        const int end = std::clamp(keep.x_end - at_x_, 0, w_);
        for (int x = 0; x < begin; ++x) XPutPixel(band, x, y, format.Transparent());
        for (int x = end; x < w_; ++x) XPutPixel(band, x, y, format.Transparent());
      }
    }
    XPutImage(display, pixmap_, x_.Gc(Pen::Copy), band, 0, 0, 0, top, static_cast<unsigned>(w_),
              static_cast<unsigned>(height));
  }
  band->data = nullptr;  // the vector frees the pixels
  XDestroyImage(band);
}

void ScaledPicture::Upload() {
  if (pixmap_ == 0) Make();
}

void ScaledPicture::Draw(XWindowId window, int x, int y) {
  Upload();
  XCopyArea(x_.Dpy(), pixmap_, window, x_.Gc(Pen::Copy), 0, 0, static_cast<unsigned>(w_),
            static_cast<unsigned>(h_), x, y);
}

}  // namespace deskcalc
