#include "window/x11/hold_watch.h"

#include <X11/Xlib.h>

namespace deskcalc {

bool ReleaseLost(const XEvent& e, XWindowId window, unsigned button) {
  if (e.xany.window != window) return false;
  // X keeps a state bit for the first five buttons only; a press's state shows
  // the buttons down before it.
  const unsigned mask = button >= 1 && button <= 5 ? Button1Mask << (button - 1) : 0;
  const auto up = [mask](unsigned state) { return mask != 0 && (state & mask) == 0; };
  switch (e.type) {
    case UnmapNotify:
      return true;
    case EnterNotify:
    case LeaveNotify:
      return e.xcrossing.mode == NotifyUngrab || up(e.xcrossing.state);
    case MotionNotify:
      return up(e.xmotion.state);
    case ButtonPress:
      return e.xbutton.button == button || up(e.xbutton.state);
    case ButtonRelease:
      return up(e.xbutton.state);
    default:
      return false;
  }
}

}  // namespace deskcalc
