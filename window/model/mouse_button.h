// The mouse buttons as the calculator tells them apart: the title strip and the
// close box answer the left button only, the keys every button alike. The wheel
// presses no key.
#pragma once

namespace deskcalc {

enum class MouseButton {
  Left,
  Middle,
  Right,
  Other,  // any further button the mouse has
};

// X's button number 1 to 3, then the rest; nothing for the wheel's four (4 to 7).
constexpr bool IsWheel(unsigned x_button) { return x_button >= 4 && x_button <= 7; }
constexpr MouseButton FromXButton(unsigned x_button) {
  switch (x_button) {
    case 1: return MouseButton::Left;
    case 2: return MouseButton::Middle;
    case 3: return MouseButton::Right;
    default: return MouseButton::Other;
  }
}

// Linux input's button codes, as a Wayland compositor sends them, as the button
// numbers X gives them: BTN_LEFT (0x110) 1, BTN_MIDDLE 2, BTN_RIGHT 3, the side
// buttons from 8 on, past the wheel's four (which come as axis events, never as these).
constexpr unsigned ButtonNumberOfInput(unsigned code) {
  switch (code) {
    case 0x110: return 1;
    case 0x112: return 2;
    case 0x111: return 3;
    default: return code > 0x112 && code < 0x120 ? 8 + (code - 0x113) : 8 + 0x10;
  }
}

}  // namespace deskcalc
