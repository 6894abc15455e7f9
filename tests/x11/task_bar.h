// IceWM's task bar, read off a test's X server: how many window buttons it shows.
// Reads only; desktop.h starts IceWM.
#pragma once

#include "tests/x11/xlib.h"

#include <optional>

namespace deskcalc::x11test {

// The task bar's buttons, one per window it lists, or nullopt when IceWM shows no
// task bar (or does not run).
std::optional<int> IceWmTaskButtons(Display* display);

}  // namespace deskcalc::x11test
