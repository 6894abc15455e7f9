// The message box's OK button, without a toolkit: only a left press that begins
// on the button once the box is on the screen, released on the button, dismisses
// the box. A click that began before the box was seen (the second click of a
// double click on "=", say) cannot dismiss it.
#pragma once

#include "window/mouse_button.h"

namespace deskcalc {

class OkButton final {
 public:
  // The box has been drawn on the screen: presses count from now on.
  void Shown() { shown_ = true; }

  // A press or release of `button`, with the pointer on the button or not.
  void Press(MouseButton button, bool on_button);
  // The pointer moved with the press held.
  void Move(bool on_button);
  // True when this release dismisses the box.
  [[nodiscard]] bool Release(MouseButton button, bool on_button);

  // The pressed face shows: a counting press is held with the pointer on the
  // button. Leaving the button shows the normal face again until it comes back.
  [[nodiscard]] bool ShowsPressed() const { return held_ && on_button_; }

 private:
  bool shown_ = false;
  bool held_ = false;  // a left press that began on the button is held
  bool on_button_ = false;
};

}  // namespace deskcalc
