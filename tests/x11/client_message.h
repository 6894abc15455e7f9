// Client messages as pagers, task bars and tools such as wmctrl send them: one
// 32-bit message about a window, sent to the root for the window manager or to the
// window itself. The server has it when a call returns. Nothing else is sent.
#pragma once

#include "tests/x11/xlib.h"

#include <initializer_list>

namespace deskcalc::x11test {

// The manager's EWMH requests (_NET_WM_STATE, _NET_MOVERESIZE_WINDOW,
// _NET_CLOSE_WINDOW, ...): `type` about `window`, with up to five items of data,
// sent to the root with the mask the manager listens with.
void AskWindowManager(Display* display, Window window, const char* type, std::initializer_list<long> data);

// A message straight to `window`, as a manager sends WM_PROTOCOLS, with the event
// mask `mask` (NoEventMask: to the window's owner).
void SendToWindow(Display* display, Window window, const char* type, std::initializer_list<long> data,
                  long mask = NoEventMask);

}  // namespace deskcalc::x11test
