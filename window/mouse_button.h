// The mouse buttons as the calculator tells them apart: the title strip and the
// close box answer the left button only, the keys every button alike.
#pragma once

namespace deskcalc {

enum class MouseButton {
  Left,
  Middle,
  Right,
  Other,  // any further button the mouse has
};

}  // namespace deskcalc
