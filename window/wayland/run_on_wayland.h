// The calculator on a Wayland compositor: its window, its input and its message
// box, until the program ends by the close box, Alt+F4, the compositor's close or
// a lost connection. The start-up's choice of window system is not made here.
#pragma once

namespace deskcalc {

class WaylandConnection;

[[noreturn]] void RunOnWayland(WaylandConnection& connection);

}  // namespace deskcalc
