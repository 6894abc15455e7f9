#include "window/x11/readout.h"

#include <X11/Xlib.h>

#include "art/pictures.h"
#include "window/x11/glyph_painter.h"
#include "window/model/readout_layout.h"
#include "window/x11/x_connection.h"

namespace deskcalc {

void Readout::Draw(XWindowId window) const {
  // The system's window colour behind, its window-text colour for the glyphs.
  XFillRectangle(x_.Dpy(), window, x_.Gc(Pen::White), place_.x, place_.y, static_cast<unsigned>(place_.w),
                 static_cast<unsigned>(place_.h));
  PaintGlyphs(x_, window, LayOutCaption(calculator_.Caption(), place_.w / scale_), place_.x,
              place_.y + art::kReadoutTopPad * scale_, scale_);
}

}  // namespace deskcalc
