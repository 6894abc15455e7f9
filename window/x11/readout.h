// The readout: the engine's caption, right-aligned, black on white, drawn with
// the calculator's own pixel font at the display's scale, always from the engine's
// state: the rows the glyphs stand in (or the whole box) sent as one bitmap, ink
// and paper together, which the server paints in the window's black and white.
// It takes no events.
#pragma once

#include "engine/calculator.h"
#include "layout/places.h"
#include "window/x11/x_types.h"

namespace deskcalc {

class XConnection;

class Readout final {
 public:
  // The connection and the calculator must outlive the readout.
  Readout(const XConnection& x, const Calculator& calculator) : x_(x), calculator_(calculator) {}

  // At `place` of the window, drawn at `scale` from now on; draws nothing by itself.
  void Place(layout::PixelRect place, int scale) {
    place_ = place;
    scale_ = scale;
  }

  // Draws the calculator's Caption() onto `window`, over a readout of any caption
  // or the face's (the rows above and below the glyphs are white in both).
  void Draw(XWindowId window) const { Send(window, false); }
  // The same, the whole box with its white rows: over any picture.
  void DrawBox(XWindowId window) const { Send(window, true); }

 private:
  void Send(XWindowId window, bool whole_box) const;

  const XConnection& x_;
  const Calculator& calculator_;
  layout::PixelRect place_;
  int scale_ = 1;
};

}  // namespace deskcalc
