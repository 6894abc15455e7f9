// A picture at a place on a window: one of the calculator's controls. It only
// says where it lies and draws it; whether it shows, and which one takes a press,
// are the model's (the keypad's, the close box's, the face pointer's).
#pragma once

#include "window/x11/scaled_picture.h"

namespace deskcalc {

struct PictureBox {
  int x = 0;
  int y = 0;
  ScaledPicture* picture = nullptr;

  // Draws the picture onto `window`; `shown` false draws nothing.
  void Draw(XWindowId window, bool shown = true) const {
    if (shown) picture->Draw(window, x, y);
  }
};

}  // namespace deskcalc
