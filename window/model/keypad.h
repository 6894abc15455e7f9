// The keypad's logic without the X side: which face of each key shows, and which one
// engine operation a release performs. Drawing the faces and reading the mouse are
// the window's job; it tells the keypad which key was pressed or released.
#pragma once

#include <array>
#include <cstddef>

#include "engine/key.h"
#include "layout/key_table.h"

namespace deskcalc {

// What the keypad asks of the window around it.
class KeypadOutlet {
 public:
  virtual ~KeypadOutlet() = default;
  // The faces of row `row` of layout::kKeys changed: show them as Keypad::Faces says.
  virtual void FacesChanged(std::size_t row) = 0;
  // The one engine operation of a released key (the clear key: ClearAll).
  virtual void Perform(Key key) = 0;
  // After the clear key's ClearAll: the window keeps the shape of its scale (the
  // window sends it only when it has not sent it yet).
  virtual void ApplyWindowShape() = 0;
};

// Whether each of a key's two faces is shown. The normal face lies above the
// pressed one, so the pressed face is seen only while the normal face is hidden.
struct KeyFaces {
  bool normal_shown = true;
  bool pressed_shown = false;
};

class Keypad final {
 public:
  // Every key at rest; the outlet must outlive the keypad.
  explicit Keypad(KeypadOutlet& outlet);

  // A press with any button on the normal face of row `row`: the pressed face
  // shows. While a key is held, further presses (other buttons) change nothing.
  void Press(std::size_t row);
  // The release that follows, wherever the pointer is: the normal face shows
  // again, then the key is performed. A release of a key not held does nothing,
  // so a key held with two buttons is performed once.
  void Release(std::size_t row);

  // The held key's release will never come (the X server threw it away): the
  // key goes back to rest without being performed. Nothing when none is held.
  void Cancel();

  [[nodiscard]] KeyFaces Faces(std::size_t row) const;
  // The row of the key being held, or kKeys.size() when every key is at rest.
  [[nodiscard]] std::size_t HeldRow() const { return held_; }

 private:
  KeypadOutlet& outlet_;
  std::array<KeyFaces, layout::kKeys.size()> faces_{};
  std::size_t held_ = layout::kKeys.size();
};

}  // namespace deskcalc
