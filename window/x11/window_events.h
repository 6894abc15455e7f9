// What the program's two windows read alike from an X event: the key it names,
// whether it is Alt+F4, whether it is the window manager's close, and what it
// tells of the pointer for the lost-release rule (window/model/lost_release.h);
// and the manager's ping, which both answer alike. Reading events only; what
// each window then does is its own.
#pragma once

#include <optional>

#include "window/model/lost_release.h"
#include "window/x11/x_types.h"

namespace deskcalc {

class XConnection;

// The key a KeyPress names, unshifted (XK_F4, XK_Return, ...).
[[nodiscard]] unsigned long KeyOf(const XEvent& key_press);

// A KeyPress of Alt+F4 exactly, which ends the program from either window.
[[nodiscard]] bool IsAltF4(const XEvent& key_press);

// The manager's WM_DELETE_WINDOW (ICCCM): the window is to close. `time` gets the
// time of the user's action it carries.
[[nodiscard]] bool IsManagersClose(const XConnection& x, const XEvent& event, unsigned long* time = nullptr);

// The event as a pointer report; nothing for an event of another window or one
// that tells nothing of the pointer.
[[nodiscard]] std::optional<PointerReport> PointerReportOf(const XEvent& event, XWindowId window);

// The manager's _NET_WM_PING (EWMH), asking whether the program still answers:
// sent back to the root at once, and true; false for any other event.
bool AnswerPing(const XConnection& x, const XEvent& event);

}  // namespace deskcalc
