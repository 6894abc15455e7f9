// What the program does when the X server refuses one of its requests, or when
// the connection to the server is lost. A refusal is about a window or property
// that another client removed or changed under the program (a manager's frame
// gone, the message box destroyed by a tool): it is told once on standard error
// for each kind of refusal and survived. A refusal about the calculator's own
// window means another client destroyed it: the program ends quietly with status
// 0, as by its close box. The connection's loss ends it with a message and status 1.
//
// Xlib calls these handlers as plain C functions, with no room for the program's
// own data, and one pair serves the whole process: the little they need (the
// calculator's window, which refusals were told) is kept for the process, here
// and nowhere else.
#pragma once

#include "window/x11/x_types.h"

namespace deskcalc {

// From now on, for every connection of the process.
void InstallXErrorHandlers();

// A refusal naming `window` means it is gone: the program ends quietly.
void EndQuietlyWhenGone(XWindowId window);

}  // namespace deskcalc
