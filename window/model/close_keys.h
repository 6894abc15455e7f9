// Which key press ends the program: Alt+F4 exactly, with Alt the only modifier
// among Shift, Ctrl and Alt. Every other key is ignored.
#pragma once

namespace deskcalc {

// The modifiers held with a key, added together into a shift state.
inline constexpr unsigned kShiftDown = 1;
inline constexpr unsigned kCtrlDown = 2;
inline constexpr unsigned kAltDown = 4;

constexpr bool EndsProgram(bool key_is_f4, unsigned shift_state) {
  return key_is_f4 && shift_state == kAltDown;
}

// The shift state of an X key event's modifier bits: Shift, Control and Mod1, the
// Alt key on every common keyboard map.
constexpr unsigned ShiftStateOf(unsigned x_state) {
  return ((x_state & 1u) != 0 ? kShiftDown : 0) + ((x_state & 4u) != 0 ? kCtrlDown : 0) +
         ((x_state & 8u) != 0 ? kAltDown : 0);
}

}  // namespace deskcalc
