// Division by zero through real clicks: the calculator opens a modal window titled
// "Calculator", takes no input while it is open, and goes on when it is dismissed.

#include "tests/x11/calculator_test.h"

#include "tests/x11/xlib.h"

#include <string>

namespace deskcalc::x11test {
namespace {

class DivideByZero : public CalculatorTest {
 protected:
  // The viewable top-level window titled "Calculator" that is not the calculator.
  Window FindAlert() {
    Window alert = kXNone;
    WaitUntil(kWaitLimit, [&] {
      for (Window w : AllWindows(display())) {
        if (w != app().client() && Viewable(display(), w) && Title(display(), w) == "Calculator") {
          alert = w;
          return true;
        }
      }
      return false;
    });
    return alert;
  }
};

TEST_F(DivideByZero, ModalMessageBlocksTheCalculatorUntilDismissed) {
  Start(WindowManager::Openbox);
  app().Type("8 / 0 =");
  const Window alert = FindAlert();
  ASSERT_NE(alert, kXNone) << "no window titled \"Calculator\" besides the calculator";

  Window owner = kXNone;
  XGetTransientForHint(display(), alert, &owner);
  EXPECT_EQ(owner, app().client()) << "the message is not transient for the calculator";
  EXPECT_TRUE(HasAtom(display(), alert, "_NET_WM_STATE", "_NET_WM_STATE_MODAL"));

  // While it is open, a press on a key shows nothing and its release does nothing.
  const std::size_t five = KeyRow("5");
  const auto rect = CalculatorApp::KeyRect(five);
  const Image rest = app().Shot(rect);
  app().PressKey(five, kLeft);
  ASSERT_TRUE(app().CaughtUp());
  EXPECT_EQ(app().Shot(rect), rest) << "key 5 held under the message shows\n" << Art(app().Shot(rect));
  app().input().Release(kLeft);
  ASSERT_TRUE(app().CaughtUp());
  EXPECT_TRUE(Viewable(display(), alert)) << "a click on the calculator closed the message";

  // Dismissed with its one button, by the keyboard as a person would.
  XSetInputFocus(display(), alert, RevertToParent, CurrentTime);
  app().input().Chord({XK_Return});
  EXPECT_TRUE(WaitUntil(kWaitLimit, [&] { return !Viewable(display(), alert); })) << "the message stays open";
  // The "=" goes on: the first operand is shown again, and the next keys work.
  EXPECT_TRUE(ReadoutShows("8"));
  app().Type("+ 1 =");
  EXPECT_TRUE(ReadoutShows("9"));
  // And the window manager still moves the window afterwards.
  const Box before = app().Place();
  const auto strip = layout::ToPixels(layout::kTitleStrip);
  const int x = before.x + strip.x + strip.w / 2;
  const int y = before.y + strip.y + strip.h / 2;
  app().input().Drag(x, y, x + 30, y + 20, kLeft);
  const Box expected{before.x + 30, before.y + 20, before.width, before.height};
  EXPECT_TRUE(WaitUntil(kWaitLimit, [&] { return app().Place() == expected; }))
      << "window at " << ToString(app().Place()) << " after a drag from " << ToString(before);
}

}  // namespace
}  // namespace deskcalc::x11test
