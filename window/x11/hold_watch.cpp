/*
 * Turns an event about the given window into a report by its type; motion, button events and
 * crossings not due to an ungrab also carry the held buttons.
 */
#include "window/x11/hold_watch.h"

#include <X11/Xlib.h>

namespace deskcalc {

namespace {

// X keeps a state bit for the first five buttons only.
constexpr unsigned kStateButtons = 5;

PointerReport WithState(PointerReportKind kind, unsigned state, unsigned button = 0) {
  // Dividing by Button1Mask drops the modifier bits below it and makes button 1 bit 0: Shift with
  // buttons 1 and 3, 0x501, gives 5.
  return {kind, (state / Button1Mask) & ((1u << kStateButtons) - 1), kStateButtons, button};
}

}  // namespace

std::optional<PointerReport> PointerReportOf(const XEvent& e, XWindowId window) {
  if (e.xany.window != window) return std::nullopt;
  switch (e.type) {
    case UnmapNotify:
      return PointerReport{PointerReportKind::Hidden};
    case EnterNotify:
    case LeaveNotify:
      return e.xcrossing.mode == NotifyUngrab ? PointerReport{PointerReportKind::GrabEnded}
                                              : WithState(PointerReportKind::Crossing, e.xcrossing.state);
    case MotionNotify:
      return WithState(PointerReportKind::Motion, e.xmotion.state);
    case ButtonPress:
      // X gives the state from just before the event, so the pressed button is not in it yet and
      // is passed separately.
      return WithState(PointerReportKind::Press, e.xbutton.state, e.xbutton.button);
    case ButtonRelease:
      return WithState(PointerReportKind::Release, e.xbutton.state, e.xbutton.button);
    default:
      return std::nullopt;
  }
}

}  // namespace deskcalc
