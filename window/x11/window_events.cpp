/*
 * Sorts X events into keys, messages of the window manager and pointer reports. XEvent is a union,
 * so the event's type is tested before the member that goes with it is read; KeyOf alone leaves
 * that test to its caller. A false or empty result means the event is something else. Only
 * AnswerPing sends anything.
 */
#include "window/x11/window_events.h"

#include <X11/Xlib.h>

#include <X11/keysym.h>

#include "window/model/close_keys.h"
#include "window/x11/x_connection.h"

namespace deskcalc {

unsigned long KeyOf(const XEvent& key_press) {
  return XLookupKeysym(const_cast<XKeyEvent*>(&key_press.xkey), 0);
}

bool IsAltF4(const XEvent& key_press) {
  return key_press.type == KeyPress && EndsProgram(KeyOf(key_press) == XK_F4, ShiftStateOf(key_press.xkey.state));
}

bool IsManagersClose(const XConnection& x, const XEvent& event, unsigned long* time) {
  // Format 32 means the message's data is in data.l, whose first item names the protocol.
  if (event.type != ClientMessage || event.xclient.format != 32 ||
      event.xclient.message_type != x.AtomId(AtomName::WmProtocols) ||
      static_cast<XAtomId>(event.xclient.data.l[0]) != x.AtomId(AtomName::WmDeleteWindow)) {
    return false;
  }
  if (time != nullptr) *time = static_cast<unsigned long>(event.xclient.data.l[1]);
  return true;
}

namespace {

// X keeps a state bit for the first five buttons only.
constexpr unsigned kStateButtons = 5;

// X gives a press or release the state from just before it, so the button that changed is passed
// separately.
PointerReport WithState(PointerReportKind kind, unsigned state, unsigned button = 0) {
  // The division brings button 1 to bit 0 and drops the modifier bits below it: buttons 1 and 3
  // held, 0x500, give 5.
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
      // A crossing that comes from a grab's end is reported as that alone, without its button
      // state.
      return e.xcrossing.mode == NotifyUngrab ? PointerReport{PointerReportKind::GrabEnded}
                                              : WithState(PointerReportKind::Crossing, e.xcrossing.state);
    case MotionNotify:
      return WithState(PointerReportKind::Motion, e.xmotion.state);
    case ButtonPress:
      return WithState(PointerReportKind::Press, e.xbutton.state, e.xbutton.button);
    case ButtonRelease:
      return WithState(PointerReportKind::Release, e.xbutton.state, e.xbutton.button);
    default:
      return std::nullopt;
  }
}

bool AnswerPing(const XConnection& x, const XEvent& event) {
  if (event.type != ClientMessage || event.xclient.format != 32 ||
      event.xclient.message_type != x.AtomId(AtomName::WmProtocols) ||
      static_cast<XAtomId>(event.xclient.data.l[0]) != x.AtomId(AtomName::NetWmPing)) {
    return false;
  }
  // The same message, its window the root, to whoever manages the root.
  XEvent pong = event;
  pong.xclient.window = x.Root();
  XSendEvent(x.Dpy(), x.Root(), False, SubstructureNotifyMask | SubstructureRedirectMask, &pong);
  // Xlib buffers requests, and the answer might otherwise wait there.
  x.Flush();
  return true;
}

}  // namespace deskcalc
