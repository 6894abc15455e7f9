// A picture at a place on a window: one of the calculator's controls. It only
// says where it lies and draws it; whether it shows is the model's (the keypad's,
// the close box's), and which one takes a press is the window's to decide.
#pragma once

#include "window/x11/scaled_picture.h"

namespace deskcalc {

struct PictureBox {
  int x = 0;
  int y = 0;
  ScaledPicture* picture = nullptr;

  // Whether window pixel (px, py) lies on the box.
  [[nodiscard]] bool Contains(int px, int py) const {
    return picture != nullptr && px >= x && py >= y && px < x + picture->Width() && py < y + picture->Height();
  }
  // Draws the picture onto `window`; `shown` false draws nothing.
  void Draw(XWindowId window, bool shown = true) const {
    if (shown) picture->Draw(window, x, y);
  }
};

}  // namespace deskcalc
