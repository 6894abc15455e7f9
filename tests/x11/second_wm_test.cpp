// The calculator under IceWM, a second real window manager: undecorated at its
// place, no task-bar button, moved by a left drag on the title strip (IceWM's
// move), ended by Alt+F4 (IceWM's own binding) and by the close box.

#include "tests/x11/calculator_test.h"

#include "tests/x11/xlib.h"

#include <optional>
#include <ostream>
#include <string>

#include "tests/x11/task_bar.h"
#include "layout/key_table.h"

namespace deskcalc::x11test {
namespace {

constexpr layout::PixelRect kStrip = layout::ToPixels(layout::kTitleStrip);
constexpr Box kHome{270, 102, 106, 168};

class UnderIceWm : public CalculatorTest {
 protected:
  void SetUp() override { Start(Desktop::IceWm); }

  std::optional<int> TaskButtons() { return IceWmTaskButtons(Connection()); }
};

// Undecorated: the window asks for no decorations (IceWM would leave a shaped
// window bare anyway), the manager's frame is no larger than the window, and
// around the window the screen shows nothing but the desktop.
TEST_F(UnderIceWm, MapsUndecoratedAtItsPlace) {
  // _MOTIF_WM_HINTS: flags, functions, decorations, ...; flag 2 says decorations are given.
  const auto motif = Property32(Connection(), App().Client(), "_MOTIF_WM_HINTS");
  ASSERT_GE(motif.size(), 3u) << "no _MOTIF_WM_HINTS";
  EXPECT_TRUE((motif[0] & 2u) != 0 && motif[2] == 0) << "_MOTIF_WM_HINTS asks for decorations";
  EXPECT_EQ(App().Place(), kHome) << "window at " << ToString(App().Place());
  const auto top = ScreenBox(Connection(), TopLevelOf(Connection(), App().Client()));
  ASSERT_TRUE(top.has_value());
  EXPECT_EQ(*top, kHome) << "top-level frame at " << ToString(*top);
  constexpr int kMargin = 24;
  const Image around = Grab(Connection(), kHome.x - kMargin, kHome.y - kMargin, kHome.width + 2 * kMargin,
                            kHome.height + 2 * kMargin);
  const auto shape = BoundingShape(Connection(), App().Client());
  for (int y = 0; y < around.height; ++y) {
    for (int x = 0; x < around.width; ++x) {
      const int wx = x - kMargin;
      const int wy = y - kMargin;
      const bool in_window = wx >= 0 && wy >= 0 && wx < kHome.width && wy < kHome.height && ShapeContains(shape, wx, wy);
      if (!in_window) {
        ASSERT_EQ(around.At(x, y), kDesktopColour) << "window pixel " << wx << "," << wy << " shows something else";
      }
    }
  }
}

// The state stays asked for once the manager has taken the window, and its task
// bar lists a window of ours but not the calculator: once that window is gone
// again, the bar lists nothing.
TEST_F(UnderIceWm, ShowsNoTaskbarButton) {
  EXPECT_TRUE(HasAtom(Connection(), App().Client(), "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR"));
  const auto buttons = [&] {
    const auto count = TaskButtons();
    return count ? std::to_string(*count) + " buttons" : std::string("no task bar");
  };
  Window other = XCreateSimpleWindow(Connection(), Server().Root(), 20, 20, 60, 40, 0, 0, 0xffffff);
  XStoreName(Connection(), other, "other");
  XMapWindow(Connection(), other);
  XSync(Connection(), False);
  ASSERT_TRUE(WaitUntil(kWaitLimit, [&] { return TaskButtons() >= 1; }))
      << "the task bar does not list a plain window: " << buttons();
  XDestroyWindow(Connection(), other);
  XSync(Connection(), False);
  EXPECT_TRUE(WaitUntil(kWaitLimit, [&] { return TaskButtons() == 0; }))
      << "the task bar lists the calculator: " << buttons() << " with only the calculator left";
}

struct DragCase {
  const char* name;
  unsigned button;
  bool moves;
};
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class IceWmDrag : public UnderIceWm, public ::testing::WithParamInterface<DragCase> {};

TEST_P(IceWmDrag, OnlyTheLeftButtonMovesByTheTitleStrip) {
  const DragCase& c = GetParam();
  const Box before = App().Place();
  constexpr int kDx = 60;
  constexpr int kDy = 45;
  const int from_x = before.x + kStrip.x + kStrip.w / 2;
  const int from_y = before.y + kStrip.y + kStrip.h / 2;
  App().Xtest().Drag(from_x, from_y, from_x + kDx, from_y + kDy, c.button);
  Box expected = before;
  if (c.moves) {
    expected.x += kDx;
    expected.y += kDy;
    WaitUntil(kWaitLimit, [&] { return App().Place() == expected; });
  } else {
    ASSERT_TRUE(StillRunning());
    ASSERT_TRUE(ManagerCaughtUp());
  }
  EXPECT_EQ(App().Place(), expected) << "window at " << ToString(App().Place()) << ", was at " << ToString(before);
  // It stays there once the button is up.
  App().Xtest().MoveTo(from_x + 2 * kDx, from_y + 2 * kDy);
  ASSERT_TRUE(StillRunning());
  ASSERT_TRUE(ManagerCaughtUp());
  EXPECT_EQ(App().Place(), expected) << "after the release: window at " << ToString(App().Place());
  EXPECT_TRUE(ReadoutShows("0.")) << "the drag performed something";
}

INSTANTIATE_TEST_SUITE_P(X, IceWmDrag,
                         ::testing::Values(DragCase{"Left", kLeft, true}, DragCase{"Right", kRight, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// IceWM binds Alt+F4 to its close request; either way the program must end.
TEST_F(UnderIceWm, AltF4EndsTheProgram) {
  App().Focus();
  App().Xtest().Chord({XK_Alt_L, XK_F4});
  EXPECT_TRUE(EndsCleanly());
}

TEST_F(UnderIceWm, CloseBoxEndsTheProgram) {
  const layout::PixelRect box = layout::ToPixels(layout::kCloseBox);
  App().Xtest().Click(App().ScreenX(kStrip.x + box.x + box.w / 2), App().ScreenY(kStrip.y + box.y + box.h / 2), kLeft);
  EXPECT_TRUE(EndsCleanly());
}

}  // namespace
}  // namespace deskcalc::x11test
