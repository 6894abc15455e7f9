// Questions to the window manager of a test's X server whose answers show that it
// runs and has handled everything so far: each maps or asks about a window of its
// own, and waits for what the server then reports. Nothing here starts a manager.
#pragma once

#include "tests/x11/xlib.h"

#include <chrono>
#include <string>

#include "tests/x11/desktop_list.h"

namespace deskcalc::x11test {

// Returns once a window manager, just started, manages the screen: it names its
// check window (or, one that frames nothing, redirects the root's requests) and
// takes on a window mapped from now on. Then it paints the desktop in
// kDesktopColour again. Throws std::runtime_error naming `who` after 10 s.
void AwaitWindowManager(Display* display, const std::string& who, Framing framing = Framing::Frames,
                        bool names_check_window = true);

// Returns true once the running window manager has handled every request that
// reached it before the call (it answers one more, in order); false after `timeout`.
bool WindowManagerCaughtUp(Display* display, std::chrono::milliseconds timeout);

// The same for every window manager, some of which do not answer that question:
// true once it has mapped a window mapped after every request so far. The
// window asks not to be focused, so the focus stays where it is.
bool WindowManagerMappedAfterAll(Display* display);

}  // namespace deskcalc::x11test
