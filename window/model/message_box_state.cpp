#include "window/model/message_box_state.h"

#include "window/model/message_layout.h"
#include "window/model/mouse_button.h"

namespace deskcalc {

void MessageBoxState::Shown(std::optional<BoxPoint> pointer) {
  if (shown_) return;
  shown_ = true;
  // Where the pointer stands as the box first shows: a press there, before it
  // moves, is the end of a click that began before the box.
  shown_at_ = pointer;
  ok_.Shown();
}

bool MessageBoxState::Press(unsigned button, BoxPoint at) {
  if (IsWheel(button)) return false;
  const bool was = ok_.ShowsPressed();
  if (!ok_.Held()) held_button_ = button;
  ok_.Press(FromXButton(button), OnOkButton(at.x, at.y, scale_));
  return ok_.ShowsPressed() != was;
}

bool MessageBoxState::Release(unsigned button, BoxPoint at, unsigned long time) {
  if (IsWheel(button)) return false;
  const bool was = ok_.ShowsPressed();
  if (ok_.Release(FromXButton(button), OnOkButton(at.x, at.y, scale_))) Dismiss(time);
  return ok_.ShowsPressed() != was;
}

bool MessageBoxState::Move(BoxPoint at) {
  const bool was = ok_.ShowsPressed();
  // The server may report a move to where the pointer already was.
  pointer_moved_ = pointer_moved_ || !shown_at_ || at != *shown_at_;
  ok_.Move(OnOkButton(at.x, at.y, scale_), pointer_moved_);
  return ok_.ShowsPressed() != was;
}

bool MessageBoxState::Report(const PointerReport& report) {
  if (!ok_.Held() || !ReleaseLost(report, held_button_)) return false;
  const bool was = ok_.ShowsPressed();
  ok_.Cancel();
  return ok_.ShowsPressed() != was;
}

void MessageBoxState::Dismiss(unsigned long time) {
  // The first action is the one that dismissed it.
  if (!dismissed_at_) dismissed_at_ = time;
}

}  // namespace deskcalc
