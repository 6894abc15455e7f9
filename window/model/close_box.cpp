/*
 * A left press arms the box until a left release or a cancel; the outlet is told after the state
 * has changed.
 */
#include "window/model/close_box.h"

namespace deskcalc {

void CloseBox::Press(MouseButton button) {
  if (button != MouseButton::Left) return;
  pressed_ = true;
  down_shown_ = true;
  outlet_.CloseBoxChanged();
}

void CloseBox::Release(MouseButton button) {
  if (button != MouseButton::Left || !pressed_) return;
  pressed_ = false;
  outlet_.CloseBoxChanged();
  outlet_.EndProgram();
}

void CloseBox::Cancel() {
  // FacePointer::DropHold calls this whichever control is held.
  if (!pressed_) return;
  pressed_ = false;
  outlet_.CloseBoxChanged();
}

}  // namespace deskcalc
