// The readout label: the engine's caption, right-aligned, black on white, drawn
// with the calculator's own pixel font at the display's scale. It takes no events.
#pragma once

#include <string>

#include <FL/Fl_Widget.H>

#include "window/layout.h"

namespace deskcalc {

class Readout final : public Fl_Widget {
 public:
  // `caption` is the engine's caption text, which must outlive the label; the label
  // shows whatever it holds at each redraw.
  Readout(layout::PixelRect place, int scale, const std::string& caption);

  void draw() override;
  int handle(int) override { return 0; }

 private:
  int scale_;
  const std::string& caption_;
};

}  // namespace deskcalc
