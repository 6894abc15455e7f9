// A picture at a place on a window: one of the calculator's controls, shown or
// hidden. It only says where it lies and whether it is drawn; which one takes a
// press, and what a press does, is the window's to decide.
#pragma once

#include "window/scaled_picture.h"

namespace deskcalc {

struct PictureBox {
  int x = 0;
  int y = 0;
  ScaledPicture* picture = nullptr;
  bool shown = true;

  // Whether window pixel (px, py) lies on the box, shown or not.
  [[nodiscard]] bool Contains(int px, int py) const {
    return picture != nullptr && px >= x && py >= y && px < x + picture->Width() && py < y + picture->Height();
  }
  // Draws the picture onto `window` when shown.
  void Draw(XWindowId window) const {
    if (shown) picture->Draw(window, x, y);
  }
};

}  // namespace deskcalc
