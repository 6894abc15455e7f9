/*
 * Paints the caption into an off-screen pixmap, then copies it to the window. Place records
 * position and scale and must come before the first Draw, which makes the pixmap at that size;
 * later draws reuse it until the size changes.
 */
#include "window/readout.h"

#include <X11/Xlib.h>

#include "art/pictures.h"
#include "window/glyph_painter.h"
#include "window/readout_layout.h"
#include "window/x_connection.h"

namespace deskcalc {

Readout::~Readout() {
  if (pixmap_ != 0) XFreePixmap(x_.Dpy(), pixmap_);
}

void Readout::Place(layout::PixelRect place, int scale) {
  // A mere move keeps the pixmap, since position matters only to the final copy.
  if (pixmap_ != 0 && (place.w != place_.w || place.h != place_.h)) {
    XFreePixmap(x_.Dpy(), pixmap_);
    pixmap_ = 0;
  }
  place_ = place;
  scale_ = scale;
}

void Readout::Draw(XWindowId window) {
  Display* display = x_.Dpy();
  const auto w = static_cast<unsigned>(place_.w);
  const auto h = static_cast<unsigned>(place_.h);
  if (pixmap_ == 0) {
    pixmap_ = XCreatePixmap(display, x_.Root(), w, h, static_cast<unsigned>(x_.Pixels().Depth()));
  }
  // The system's window colour behind, its window-text colour for the glyphs.
  XFillRectangle(display, pixmap_, x_.Gc(Pen::White), 0, 0, w, h);
  // Layout works in font pixels, hence the width divided by the scale.
  PaintGlyphs(x_, pixmap_, LayOutCaption(calculator_.Caption(), place_.w / scale_), 0,
              art::kReadoutTopPad * scale_, scale_);
  XCopyArea(display, pixmap_, window, x_.Gc(Pen::Copy), 0, 0, w, h, place_.x, place_.y);
}

}  // namespace deskcalc
