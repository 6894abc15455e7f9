/*
 * Shows a picture as a widget of the picture's size and hands mouse events to optional callbacks.
 * The picture is kept by pointer, so it must live as long as the box may draw it.
 */
#include "window/picture_box.h"

#include <FL/Fl.H>

namespace deskcalc {

PictureBox::PictureBox(int x, int y, ScaledPicture& picture)
    : Fl_Widget(x, y, picture.Width(), picture.Height()), picture_(&picture) {}

void PictureBox::Place(int x, int y, ScaledPicture& picture) {
  picture_ = &picture;
  resize(x, y, picture.Width(), picture.Height());
}

void PictureBox::draw() {
  if (shown_) picture_->Draw(x(), y());
}

int PictureBox::handle(int event) {
  // A release callback alone is reason enough to take the push, as the release would otherwise not
  // come here.
  const bool takes_mouse = on_press || on_release;
  switch (event) {
    case FL_PUSH:
      if (!takes_mouse) return 0;
      // Taking the push makes the toolkit send this box the drags and the release.
      if (on_press) on_press(EventButton());
      return 1;
    case FL_DRAG:
      if (on_drag) on_drag();
      return takes_mouse ? 1 : 0;
    case FL_RELEASE:
      if (on_release) on_release(EventButton());
      return takes_mouse ? 1 : 0;
    default:
      return 0;
  }
}

// Reads the toolkit's current event, so call it only while a mouse button event is being handled.
MouseButton EventButton() {
  switch (Fl::event_button()) {
    case FL_LEFT_MOUSE: return MouseButton::Left;
    case FL_MIDDLE_MOUSE: return MouseButton::Middle;
    case FL_RIGHT_MOUSE: return MouseButton::Right;
    default: return MouseButton::Other;
  }
}

}  // namespace deskcalc
