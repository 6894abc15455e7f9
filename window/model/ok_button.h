// The message box's OK button, without the X side: only a left press on the
// button, once the box is on the screen and the pointer has moved onto the button
// since, released on the button, dismisses the box. So a click that the box met
// already under the pointer (the second click of a double click on "=", with the
// box opened over it) cannot dismiss it.
#pragma once

#include "window/model/mouse_button.h"

namespace deskcalc {

class OkButton final {
 public:
  // The box has been drawn on the screen: the pointer's moves count from now on.
  void Shown() { shown_ = true; }

  // The pointer moved, onto the button or off it; `moved` once it has left the
  // place where it stood when the box was shown (the server may report a move to
  // where the pointer already was).
  void Move(bool on_button, bool moved);
  // A press or release of `button`, with the pointer on the button or not.
  void Press(MouseButton button, bool on_button);
  // True when this release dismisses the box.
  [[nodiscard]] bool Release(MouseButton button, bool on_button);
  // The held press's release will never come (the X server threw it away): the
  // button goes back to rest.
  void Cancel() { held_ = false; }

  // The pressed face shows: a counting press is held with the pointer on the
  // button. Leaving the button shows the normal face again until it comes back.
  [[nodiscard]] bool ShowsPressed() const { return held_ && on_button_; }
  [[nodiscard]] bool Held() const { return held_; }

 private:
  bool shown_ = false;
  bool came_ = false;  // the pointer moved onto the button since the box was shown
  bool held_ = false;  // a left press that counts is held
  bool on_button_ = false;
};

}  // namespace deskcalc
