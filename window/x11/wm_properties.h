// The properties a window manager reads from the program's two windows, set
// before each first map: names, class, icon, size hints, decorations, protocols,
// window type and state. Properties only: no window is made or mapped here.
#pragma once

#include "window/model/window_box.h"
#include "window/x11/x_types.h"

namespace deskcalc {

class XConnection;

// The calculator: "Calculator", class deskcalc/Deskcalc, its icons, one size at a
// place the user gave, no decorations, closed by WM_DELETE_WINDOW, takes the
// keyboard focus (for Alt+F4), no task-bar button nor pager entry, a normal window of one size,
// which tiling managers float.
void SetCalculatorProperties(const XConnection& x, XWindowId window, const WindowBox& place);

// The message box: titled `title`, a modal dialog of `owner` of one size at a place
// the program gives, with no task-bar button nor pager entry, which can be moved
// and closed only.
void SetMessageBoxProperties(const XConnection& x, XWindowId box, XWindowId owner, const WindowBox& place,
                             const char* title);

// The window has one size, `place`'s, and asks to stand at `place` (its own
// area, static gravity); `user_place` when the user chose it.
void SetFixedSize(const XConnection& x, XWindowId window, const WindowBox& place, bool user_place);

// The states the window asks the manager for as it maps: no task-bar button nor
// pager entry, and for a box, modal. Only while the window is withdrawn: after the
// map the state is the manager's to write.
void SetStatesBeforeMap(const XConnection& x, XWindowId window, bool box);

}  // namespace deskcalc
