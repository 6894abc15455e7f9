// Which pointer reports tell the window that the button holding one of its
// controls went up without a release reaching it, and how X events read as those
// reports. Reports and events made by hand; needs no X server.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <optional>

#include "window/model/lost_release.h"
#include "window/x11/window_events.h"

namespace deskcalc {
namespace {

using Kind = PointerReportKind;

// The buttons down, of the first five, as X tells them.
PointerReport Report(Kind kind, std::uint32_t down, unsigned button = 0) { return {kind, down, 5, button}; }
constexpr std::uint32_t kLeft = 1;
constexpr std::uint32_t kMiddle = 2;
constexpr std::uint32_t kRight = 4;

TEST(HeldButton, LostOnlyWhenTheReportSaysTheButtonIsUp) {
  struct Case {
    const char* what;
    PointerReport report;
    unsigned held;  // the button holding the control
    bool lost;
  } const cases[] = {
      {"the window hidden", Report(Kind::Hidden, kLeft), 1, true},
      {"a move with the button down", Report(Kind::Motion, kLeft), 1, false},
      {"a move with it up", Report(Kind::Motion, 0), 1, true},
      {"a move with only another button down", Report(Kind::Motion, kRight), 1, true},
      {"a second button pressed", Report(Kind::Press, kLeft, 3), 1, false},
      {"a press with no button down before it", Report(Kind::Press, 0, 3), 1, true},
      {"the holding button pressed again", Report(Kind::Press, 0, 1), 1, true},
      {"its own release", Report(Kind::Release, kLeft, 1), 1, false},
      {"another button's release after it went up", Report(Kind::Release, kRight, 3), 1, true},
      {"the middle button still down", Report(Kind::Motion, kMiddle), 2, false},
      {"the pointer leaving with the button down", Report(Kind::Crossing, kLeft), 1, false},
      {"the pointer coming back with it up", Report(Kind::Crossing, 0), 1, true},
      {"the pointer grab ended", Report(Kind::GrabEnded, kLeft), 1, true},
      // No state past the buttons the window system tells of: only a hidden
      // window, an ended grab or the button's own press again tells.
      {"a move while button 8 holds", Report(Kind::Motion, 0), 8, false},
      {"a press while button 8 holds", Report(Kind::Press, 0, 1), 8, false},
      {"button 8 pressed again", Report(Kind::Press, 0, 8), 8, true},
      {"the grab ended while button 8 holds", Report(Kind::GrabEnded, 0), 8, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReleaseLost(c.report, c.held), c.lost) << c.what;
  }
}

constexpr Window kOurs = 0x400002;
constexpr Window kOther = 0x600002;

XEvent Event(int type, Window window, unsigned state = 0, unsigned button = 0, int mode = NotifyNormal) {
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

TEST(HeldButton, XEventsReadAsPointerReports) {
  struct Case {
    const char* what;
    XEvent event;
    std::optional<Kind> kind;  // nothing: no report
    std::uint32_t down = 0;
    unsigned button = 0;
  } const cases[] = {
      {"the window unmapped", Event(UnmapNotify, kOurs), Kind::Hidden},
      {"another window unmapped", Event(UnmapNotify, kOther), std::nullopt},
      {"a grab ended", Event(LeaveNotify, kOurs, Button1Mask, 0, NotifyUngrab), Kind::GrabEnded},
      {"a grab ended elsewhere", Event(EnterNotify, kOther, 0, 0, NotifyUngrab), std::nullopt},
      {"the pointer leaving", Event(LeaveNotify, kOurs, Button1Mask), Kind::Crossing, kLeft},
      {"a move with buttons 2 and 3 down", Event(MotionNotify, kOurs, Button2Mask | Button3Mask), Kind::Motion,
       kMiddle | kRight},
      {"a press of button 3 with 1 down", Event(ButtonPress, kOurs, Button1Mask, 3), Kind::Press, kLeft, 3},
      {"a release of button 8, the modifiers set", Event(ButtonRelease, kOurs, ShiftMask | Mod1Mask, 8),
       Kind::Release, 0, 8},
      {"a key press", Event(KeyPress, kOurs), std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<PointerReport> report = PointerReportOf(c.event, kOurs);
    ASSERT_EQ(report.has_value(), c.kind.has_value()) << c.what;
    if (!report) continue;
    EXPECT_EQ(report->kind, *c.kind) << c.what;
    if (report->kind == Kind::Hidden || report->kind == Kind::GrabEnded) continue;
    EXPECT_EQ(report->known_buttons, 5u) << c.what;
    EXPECT_EQ(report->down, c.down) << c.what;
    EXPECT_EQ(report->button, c.button) << c.what;
  }
}

}  // namespace
}  // namespace deskcalc
