// The readout: the engine's caption, right-aligned, black on white, drawn with
// the calculator's own pixel font at the display's scale. It is always drawn from
// the engine's state, into a pixmap first and then onto the window in one copy,
// so that no half-drawn text ever shows. It takes no events.
#pragma once

#include "engine/calculator.h"
#include "layout/places.h"
#include "window/x_types.h"

namespace deskcalc {

class XConnection;

class Readout final {
 public:
  // The connection and the calculator must outlive the readout.
  Readout(const XConnection& x, const Calculator& calculator) : x_(x), calculator_(calculator) {}
  ~Readout();
  Readout(const Readout&) = delete;
  Readout& operator=(const Readout&) = delete;

  // At `place` of the window, drawn at `scale` from now on; draws nothing by itself.
  void Place(layout::PixelRect place, int scale);

  // Draws the calculator's Caption() onto `window`.
  void Draw(XWindowId window);

 private:
  const XConnection& x_;
  const Calculator& calculator_;
  layout::PixelRect place_;
  int scale_ = 1;
  XWindowId pixmap_ = 0;  // as large as the readout, made on first drawing
};

}  // namespace deskcalc
