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

}  // namespace deskcalc
