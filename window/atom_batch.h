// Asks the X server for every atom name the program and its toolkit use while
// starting, in one batch: Xlib keeps the answers, so the toolkit's one-by-one
// lookups that follow wait for no reply. It sets no property and makes no window.
#pragma once

// Xlib's display type, named here so that this header brings in no X11 header.
using Display = struct _XDisplay;

namespace deskcalc {

// Call once, right after the display is opened and before the toolkit opens it.
void InternStartupAtoms(Display* display);

}  // namespace deskcalc
