// Which X events tell the window that the button holding one of its controls went
// up without a release reaching it. Events made by hand; needs no X server.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include "window/x11/hold_watch.h"

namespace deskcalc {
namespace {

constexpr Window kOurs = 0x400002;
constexpr Window kOther = 0x600002;

XEvent Pointer(int type, Window window, unsigned state, unsigned button = 0, int mode = NotifyNormal) {
  XEvent event{};
  event.type = type;
  event.xany.window = window;
  switch (type) {
    case ButtonPress:
    case ButtonRelease:
      event.xbutton.state = state;
      event.xbutton.button = button;
      break;
    case MotionNotify:
      event.xmotion.state = state;
      break;
    case EnterNotify:
    case LeaveNotify:
      event.xcrossing.state = state;
      event.xcrossing.mode = mode;
      break;
    default:
      break;
  }
  return event;
}

XEvent Unmapped(Window window) {
  XEvent event{};
  event.type = UnmapNotify;
  event.xunmap.event = window;
  event.xunmap.window = window;
  return event;
}

TEST(HeldButton, LostOnlyWhenTheServerSaysTheButtonIsUp) {
  struct Case {
    const char* what;
    XEvent event;
    unsigned held;  // the button holding the control
    bool lost;
  } const cases[] = {
      {"the window unmapped", Unmapped(kOurs), 1, true},
      {"another window unmapped", Unmapped(kOther), 1, false},
      {"a move with the button down", Pointer(MotionNotify, kOurs, Button1Mask), 1, false},
      {"a move with it up", Pointer(MotionNotify, kOurs, 0), 1, true},
      {"a move with only another button down", Pointer(MotionNotify, kOurs, Button3Mask), 1, true},
      {"a second button pressed", Pointer(ButtonPress, kOurs, Button1Mask, 3), 1, false},
      {"a press with no button down before it", Pointer(ButtonPress, kOurs, 0, 3), 1, true},
      {"the holding button pressed again", Pointer(ButtonPress, kOurs, 0, 1), 1, true},
      {"its own release", Pointer(ButtonRelease, kOurs, Button1Mask, 1), 1, false},
      {"another button's release after it went up", Pointer(ButtonRelease, kOurs, Button3Mask, 3), 1, true},
      {"the middle button still down", Pointer(MotionNotify, kOurs, Button2Mask), 2, false},
      {"the pointer leaving with the button down", Pointer(LeaveNotify, kOurs, Button1Mask), 1, false},
      {"the pointer coming back with it up", Pointer(EnterNotify, kOurs, 0), 1, true},
      {"the pointer grab ended", Pointer(LeaveNotify, kOurs, Button1Mask, 0, NotifyUngrab), 1, true},
      {"a grab ended elsewhere", Pointer(EnterNotify, kOther, 0, 0, NotifyUngrab), 1, false},
      // X keeps no state bit past the fifth button: only an unmap or an ended grab tells.
      {"a move while button 8 holds", Pointer(MotionNotify, kOurs, 0), 8, false},
      {"a press while button 8 holds", Pointer(ButtonPress, kOurs, 0, 1), 8, false},
      {"button 8 pressed again", Pointer(ButtonPress, kOurs, 0, 8), 8, true},
      {"the grab ended while button 8 holds", Pointer(EnterNotify, kOurs, 0, 0, NotifyUngrab), 8, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReleaseLost(c.event, kOurs, c.held), c.lost) << c.what;
  }
}

}  // namespace
}  // namespace deskcalc
