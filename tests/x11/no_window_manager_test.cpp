// Moving the window where no window manager can move it: with none running, with
// one that offers no EWMH moves, and with the traces of one that has ended. A
// left drag on the title strip then moves the window itself, following the
// pointer until the left release; other buttons and other places move nothing.

#include "tests/x11/calculator_test.h"

#include "tests/x11/xlib.h"

#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "layout/key_table.h"

namespace deskcalc::x11test {
namespace {

// What the root window tells a program about the window manager, where none runs.
enum class RootSays {
  NoManager,          // nothing but the X server
  ManagerWithoutMoves,  // a running manager's check window, no _NET_WM_MOVERESIZE in _NET_SUPPORTED
  EndedManager,       // the root still names a check window, now gone, and the moves it offered
};

void SetAtoms(Display* display, Window window, const char* property, const std::vector<const char*>& names) {
  std::vector<Atom> atoms;
  for (const char* name : names) atoms.push_back(XInternAtom(display, name, False));
  XChangeProperty(display, window, XInternAtom(display, property, False), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
}

void SetWindow(Display* display, Window window, const char* property, Window value) {
  XChangeProperty(display, window, XInternAtom(display, property, False), XA_WINDOW, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&value), 1);
}

// Leaves on the root what such a desktop shows a program. Nobody answers a move
// request: a program that hands its move on leaves the window where it is.
void Prepare(Display* display, RootSays says) {
  const Window root = DefaultRootWindow(display);
  switch (says) {
    case RootSays::NoManager:
      return;
    case RootSays::ManagerWithoutMoves: {
      const Window check = XCreateSimpleWindow(display, root, -10, -10, 1, 1, 0, 0, 0);
      SetWindow(display, check, "_NET_SUPPORTING_WM_CHECK", check);
      SetWindow(display, root, "_NET_SUPPORTING_WM_CHECK", check);
      SetAtoms(display, root, "_NET_SUPPORTED",
               {"_NET_SUPPORTED", "_NET_SUPPORTING_WM_CHECK", "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR"});
      break;
    }
    case RootSays::EndedManager: {
      const Window check = XCreateSimpleWindow(display, root, -10, -10, 1, 1, 0, 0, 0);
      SetWindow(display, root, "_NET_SUPPORTING_WM_CHECK", check);
      SetAtoms(display, root, "_NET_SUPPORTED",
               {"_NET_SUPPORTED", "_NET_SUPPORTING_WM_CHECK", "_NET_WM_MOVERESIZE", "_NET_WM_STATE"});
      XDestroyWindow(display, check);
      break;
    }
  }
  XSync(display, False);
}

struct DragCase {
  const char* name;
  RootSays says;
  int from_x;  // where the press is, in window pixels
  int from_y;
  unsigned button;
  bool moves;
};
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class MoveWithoutWindowManager : public CalculatorTest, public ::testing::WithParamInterface<DragCase> {
 protected:
  // Waits until the window stands at `expected`; a failure names where it is.
  ::testing::AssertionResult StandsAt(const Box& expected, const char* when) {
    if (WaitUntil(kWaitLimit, [&] { return App().Place() == expected; })) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << when << ": window at " << ToString(App().Place()) << ", not at "
                                         << ToString(expected);
  }
};

TEST_P(MoveWithoutWindowManager, OnlyALeftDragOnTheTitleStripMovesTheWindow) {
  const DragCase& c = GetParam();
  StartServer(Desktop::NoManager);
  Prepare(Connection(), c.says);
  Launch();
  const Box before = App().Place();
  Input& input = App().Xtest();
  const int x = before.x + c.from_x;
  const int y = before.y + c.from_y;
  input.MoveTo(x, y);
  input.Press(c.button);
  // Halfway, then on: the window keeps up with the pointer while the button is held.
  const auto moved_by = [&](int dx, int dy) {
    return c.moves ? Box{before.x + dx, before.y + dy, before.width, before.height} : before;
  };
  for (int step = 1; step <= 4; ++step) input.MoveTo(x + 10 * step, y + 8 * step);
  EXPECT_TRUE(StandsAt(moved_by(40, 32), "halfway"));
  for (int step = 1; step <= 4; ++step) input.MoveTo(x + 40 + 15 * step, y + 32 - 3 * step);
  EXPECT_TRUE(StandsAt(moved_by(100, 20), "before the release"));
  input.Release(c.button);
  // Once released, the pointer goes its way alone.
  input.MoveTo(x + 150, y + 120);
  ASSERT_TRUE(StillRunning());
  EXPECT_EQ(App().Place(), moved_by(100, 20)) << "after the release: window at " << ToString(App().Place());
  EXPECT_TRUE(ReadoutShows("0.")) << "the drag performed something";
  // A plain click on the strip afterwards leaves it in place too.
  const Box rest = App().Place();
  input.Click(rest.x + c.from_x, rest.y + c.from_y, kLeft);
  ASSERT_TRUE(StillRunning());
  EXPECT_EQ(App().Place(), rest) << "a click moved the window to " << ToString(App().Place());
}

constexpr layout::PixelRect kStrip = layout::ToPixels(layout::kTitleStrip);
// The strip's middle lies well right of the close box.
constexpr int kStripX = kStrip.x + kStrip.w / 2;
constexpr int kStripY = kStrip.y + kStrip.h / 2;

INSTANTIATE_TEST_SUITE_P(
    X, MoveWithoutWindowManager,
    ::testing::Values(DragCase{"NoManagerLeft", RootSays::NoManager, kStripX, kStripY, kLeft, true},
                      DragCase{"NoManagerStripEnd", RootSays::NoManager, kStrip.x + kStrip.w - 2, kStripY, kLeft, true},
                      DragCase{"NoManagerRight", RootSays::NoManager, kStripX, kStripY, kRight, false},
                      DragCase{"NoManagerMiddle", RootSays::NoManager, kStripX, kStripY, kMiddle, false},
                      DragCase{"NoManagerBodyLeft", RootSays::NoManager, 50, 48, kLeft, false},
                      DragCase{"ManagerWithoutMovesLeft", RootSays::ManagerWithoutMoves, kStripX, kStripY, kLeft, true},
                      DragCase{"ManagerWithoutMovesRight", RootSays::ManagerWithoutMoves, kStripX, kStripY, kRight,
                               false},
                      DragCase{"EndedManagerLeft", RootSays::EndedManager, kStripX, kStripY, kLeft, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace deskcalc::x11test
