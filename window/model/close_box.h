// The close box in the title strip, without the X side: a left press shows its
// pressed face, the following left release ends the program. Other buttons do
// nothing. A release that can no longer come puts it back to rest.
#pragma once

#include "window/model/mouse_button.h"

namespace deskcalc {

class CloseBoxOutlet {
 public:
  virtual ~CloseBoxOutlet() = default;
  // Show the close box's faces as CloseBox::Faces says.
  virtual void CloseBoxChanged() = 0;
  // Stop the program at once.
  virtual void EndProgram() = 0;
};

// Whether each of the close box's two faces is shown. The normal face lies above
// the pressed one, which once shown stays shown beneath it.
struct CloseFaces {
  bool up_shown = true;
  bool down_shown = false;
  bool operator==(const CloseFaces&) const = default;
};

class CloseBox final {
 public:
  explicit CloseBox(CloseBoxOutlet& outlet) : outlet_(outlet) {}

  void Press(MouseButton button);
  // The left release after a left press, wherever the pointer is: leaving the
  // box does not cancel.
  void Release(MouseButton button);

  // The left release will never come (the X server threw it away): the box goes
  // back to rest and the program goes on. Nothing when the box is at rest.
  void Cancel();

  // The pressed face shows (and the normal face is hidden).
  [[nodiscard]] bool Pressed() const { return pressed_; }
  [[nodiscard]] CloseFaces Faces() const { return {!pressed_, down_shown_}; }

 private:
  CloseBoxOutlet& outlet_;
  bool pressed_ = false;
  bool down_shown_ = false;  // shown once pressed, beneath the normal face again
};

}  // namespace deskcalc
