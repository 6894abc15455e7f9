// What the mouse does on the calculator's face: which control a press takes (the
// close box, a key, the title strip, in the places of the face at its scale), that
// while one is held every further press goes to it, that the release goes to the
// control that took the press wherever the pointer is, and that a lost release
// puts the held control back to rest unperformed. Plain positions in the window's
// pixels and button numbers (1 left, 2 middle, 3 right, 4 to 7 the wheel, ...).
#pragma once

#include "window/model/close_box.h"
#include "window/model/keypad.h"
#include "window/model/lost_release.h"

namespace deskcalc {

class FacePointer final {
 public:
  // The keypad and the close box must outlive this.
  FacePointer(Keypad& keypad, CloseBox& close_box) : keypad_(keypad), close_box_(close_box) {}

  enum class Took {
    Nothing,
    Control,  // a key or the close box, which shows it
    Move,     // a left press on the title strip: the window is to move with the pointer
  };
  // A press at (x, y) of the face drawn at `scale`.
  Took Press(unsigned button, int x, int y, int scale);
  void Release(unsigned button);
  // A report that may tell that the holding button's release was lost.
  void Report(const PointerReport& report);
  // The window manager carries the move out: the window holds nothing.
  void MoveHandedOver() { moving_ = false; }

  // The window follows the pointer itself, until the release.
  [[nodiscard]] bool Moving() const { return moving_; }
  // A key, the close box or the window's own move is held by a mouse button.
  [[nodiscard]] bool Holding() const;

 private:
  void DropHold();

  Keypad& keypad_;
  CloseBox& close_box_;
  bool moving_ = false;
  unsigned hold_button_ = 0;  // the button whose press began the hold
};

}  // namespace deskcalc
