// The X11 headers the tests, their harness and the benchmark use, read here and
// nowhere else, with Xlib's macros None and Bool taken away after them: GoogleTest
// declares a type and a function of those names. So the tests' headers,
// GoogleTest and Xlib build in any order.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xrandr.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/record.h>
#include <X11/extensions/shape.h>
#include <X11/keysym.h>

#undef Bool
#undef None

namespace deskcalc::x11test {

// Xlib's None: no window, no atom.
inline constexpr unsigned long kXNone = 0L;

}  // namespace deskcalc::x11test
