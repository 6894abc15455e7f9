// The title strip by which the window is dragged: a left press outside the close
// box starts a move; other buttons do nothing. How the move is done is the mover's.
#pragma once

#include "window/mouse_button.h"

namespace deskcalc {

class WindowMover {
 public:
  virtual ~WindowMover() = default;
  // The left button went down on the strip at (root_x, root_y) on the screen.
  virtual void BeginMove(int root_x, int root_y) = 0;
};

class TitleStrip final {
 public:
  explicit TitleStrip(WindowMover& mover) : mover_(mover) {}

  void Press(MouseButton button, int root_x, int root_y) {
    if (button == MouseButton::Left) mover_.BeginMove(root_x, root_y);
  }

 private:
  WindowMover& mover_;
};

}  // namespace deskcalc
