// Which X events show that the mouse button holding one of the program's controls
// went up without its release reaching the program: the X server throws the
// release away when the window is unmapped (another desktop, minimised) and ends
// the pointer grab. Reading events only.
#pragma once

#include "window/x11/x_types.h"

namespace deskcalc {

// Whether `event`, about `window`, shows that button `button` (1 left, 2 middle,
// 3 right, ...), which holds a control of `window`, went up unseen: the window was
// unmapped, the grab ended, or a pointer event says the button is up.
[[nodiscard]] bool ReleaseLost(const XEvent& event, XWindowId window, unsigned button);

}  // namespace deskcalc
