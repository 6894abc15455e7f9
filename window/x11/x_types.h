// Xlib's types as the program's headers name them, without bringing in any X11
// header (whose macros, such as None and Bool, would clash with names elsewhere).
#pragma once

using Display = struct _XDisplay;
using XEvent = union _XEvent;
using GC = struct _XGC*;

namespace deskcalc {

// An X resource's id: a window, a pixmap, an atom.
using XWindowId = unsigned long;
using XAtomId = unsigned long;
// Xlib's Visual, by the pointer Xlib hands out (its struct has no name to declare).
using XVisualId = void*;

}  // namespace deskcalc
