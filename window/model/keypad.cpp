#include "window/model/keypad.h"

#include <cassert>

namespace deskcalc {

Keypad::Keypad(KeypadOutlet& outlet) : outlet_(outlet) {
  for (std::size_t row = 0; row < faces_.size(); ++row) {
    // Some pressed faces start shown but covered; none can be seen at rest.
    faces_[row] = {true, layout::kKeys[row].pressed_shown_at_start};
  }
}

void Keypad::Press(std::size_t row) {
  assert(row < faces_.size());
  if (held_ != faces_.size()) return;
  held_ = row;
  faces_[row] = {false, true};
  outlet_.FacesChanged(row);
}

void Keypad::Release(std::size_t row) {
  assert(row < faces_.size());
  if (held_ != row) return;
  held_ = faces_.size();
  // The normal face is back before the engine runs, even while it shows a message.
  faces_[row] = {true, false};
  outlet_.FacesChanged(row);
  const Key key = layout::kKeys[row].key;
  outlet_.Perform(key);
  if (key == Key::Clear) outlet_.ApplyWindowShape();
}

void Keypad::Cancel() {
  if (held_ == faces_.size()) return;
  const std::size_t row = held_;
  held_ = faces_.size();
  faces_[row] = {true, false};
  outlet_.FacesChanged(row);
}

KeyFaces Keypad::Faces(std::size_t row) const {
  assert(row < faces_.size());
  return faces_[row];
}

}  // namespace deskcalc
