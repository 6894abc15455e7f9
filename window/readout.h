// The readout label: the engine's caption, right-aligned, black on white, drawn
// with the calculator's own pixel font at the display's scale. It takes no events.
#pragma once

#include <FL/Fl_Widget.H>

#include "engine/calculator.h"
#include "layout/key_table.h"

namespace deskcalc {

class Readout final : public Fl_Widget {
 public:
  // Shows the calculator's Caption() at each redraw; the calculator must outlive the label.
  Readout(layout::PixelRect place, int scale, const Calculator& calculator);

  // Moves the label to `place`, drawn at `scale` from now on; repaints nothing by itself.
  void Place(layout::PixelRect place, int scale);

  void draw() override;
  int handle(int) override { return 0; }

 private:
  int scale_;
  const Calculator& calculator_;
};

}  // namespace deskcalc
