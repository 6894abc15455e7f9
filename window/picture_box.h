// A borderless box showing one picture at its natural size; it can be shown or
// hidden and reports mouse presses, drags and releases with their button. A box
// with no handlers takes no mouse events: they fall through to what lies below.
// Showing or hiding repaints nothing by itself: the owner repaints just the
// rectangle that changed, rather than the whole window.
#pragma once

#include <functional>

#include <FL/Fl_Widget.H>

#include "window/mouse_button.h"
#include "window/scaled_picture.h"

namespace deskcalc {

class PictureBox final : public Fl_Widget {
 public:
  // As large as its picture, which must outlive the box.
  PictureBox(int x, int y, ScaledPicture& picture);

  // Set before the box is used. The release goes to the box that took the press,
  // wherever the pointer is and even if the box hid itself in between.
  std::function<void(MouseButton)> on_press;
  std::function<void()> on_drag;
  std::function<void(MouseButton)> on_release;

  // Moves the box to (x, y) with another picture, as large as that one; for a new
  // display scale. Repaints nothing by itself.
  void Place(int x, int y, ScaledPicture& picture);

  // A hidden box draws nothing, so that the box below it shows once repainted.
  void SetShown(bool shown) { shown_ = shown; }
  [[nodiscard]] bool Shown() const { return shown_; }

  void draw() override;
  int handle(int event) override;

 private:
  ScaledPicture* picture_;
  bool shown_ = true;
};

// The button of the mouse event being handled.
MouseButton EventButton();

}  // namespace deskcalc
