/*
 * A move onto the button arms it, a left press while armed holds it, and the release ends the
 * hold, dismissing only if still on the button.
 */
#include "window/model/ok_button.h"

namespace deskcalc {

void OkButton::Move(bool on_button, bool moved) {
  on_button_ = on_button;
  came_ = shown_ && on_button && moved;
}

void OkButton::Press(MouseButton button, bool on_button) {
  if (button != MouseButton::Left) return;
  held_ = came_ && on_button;
  on_button_ = on_button;
}

bool OkButton::Release(MouseButton button, bool on_button) {
  if (button != MouseButton::Left || !held_) return false;
  held_ = false;
  on_button_ = on_button;
  return on_button;
}

}  // namespace deskcalc
