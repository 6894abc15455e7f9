#include "window/model/face_pointer.h"

#include "layout/places.h"
#include "window/model/mouse_button.h"

namespace deskcalc {

namespace {

bool Inside(const layout::PixelRect& r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; }

}  // namespace

FacePointer::Took FacePointer::Press(unsigned button, int x, int y, int scale) {
  // While a key or the close box is held, every button goes to it, as to a control
  // holding the mouse: a held key ignores further presses, the close box all but the left.
  if (IsWheel(button) || Holding()) return Took::Nothing;
  const MouseButton which = FromXButton(button);
  const layout::PixelRect strip = layout::ToPixels(layout::kTitleStrip, scale);
  layout::PixelRect close = layout::ToPixels(layout::kCloseBox, scale);
  close.x += strip.x;
  close.y += strip.y;
  if (close_box_.Faces().up_shown && Inside(close, x, y)) {
    close_box_.Press(which);
    if (!close_box_.Pressed()) return Took::Nothing;
    hold_button_ = button;
    return Took::Control;
  }
  for (std::size_t row = 0; row < layout::kKeys.size(); ++row) {
    if (keypad_.Faces(row).normal_shown && Inside(layout::ToPixels(layout::kKeys[row].place, scale), x, y)) {
      keypad_.Press(row);
      hold_button_ = button;
      return Took::Control;
    }
  }
  // A left press starts a move; the other buttons do nothing on the strip.
  if (!Inside(strip, x, y) || which != MouseButton::Left) return Took::Nothing;
  hold_button_ = button;
  moving_ = true;
  return Took::Move;
}

void FacePointer::Release(unsigned button) {
  if (IsWheel(button)) return;
  // The release goes to the control that took the press, wherever the pointer is.
  const std::size_t row = keypad_.HeldRow();
  if (row < layout::kKeys.size()) {
    keypad_.Release(row);
  } else if (close_box_.Pressed()) {
    close_box_.Release(FromXButton(button));
  } else {
    moving_ = false;
  }
}

void FacePointer::Report(const PointerReport& report) {
  // The window system throws a held button's release away when the window is
  // hidden (another desktop, minimised) and no later event brings it: the held
  // control goes back to rest without being performed, and the next click acts on
  // whatever lies under the pointer.
  if (Holding() && ReleaseLost(report, hold_button_)) DropHold();
}

bool FacePointer::Holding() const {
  return keypad_.HeldRow() < layout::kKeys.size() || close_box_.Pressed() || moving_;
}

void FacePointer::DropHold() {
  keypad_.Cancel();
  close_box_.Cancel();
  moving_ = false;
}

}  // namespace deskcalc
