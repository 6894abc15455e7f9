// The screen changes size while the calculator runs (a monitor unplugged, a
// virtual machine's window resized): the program follows RandR's news. A window
// the new screen leaves wholly off it is brought back, moved as little as keeps
// it on the screen; and the scale a later Xft.dpi change gives is clamped to the
// new screen, not to the one the program started on. With no window manager,
// under fluxbox and under i3, which move the window on a change but leave it
// partly off the new screen.

#include "tests/x11/calculator_test.h"

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>


namespace deskcalc::x11test {
namespace {

struct ScreenChangeCase {
  const char* name;
  Desktop desktop;
  ScreenSize to;  // from 640 x 480, where the window stands at 270, 102
  Box after;      // where the window stands on the new screen
  const char* resources = nullptr;  // then the desktop's resources become these
  Box after_resources{};
};
void PrintTo(const ScreenChangeCase& c, std::ostream* os) { *os << c.name; }

class ScreenChange : public CalculatorTest, public ::testing::WithParamInterface<ScreenChangeCase> {
 protected:
  // With no manager the window stands at `expected`. A manager may place it
  // itself: then it has the expected size and lies on the screen, its top at
  // least (the title strip, by which it is moved) where it is taller than the screen.
  ::testing::AssertionResult StandsAt(const Box& expected, const char* when) {
    const ScreenSize screen = Server().Screen();
    const auto within = [](int at, int size, int room) { return at >= 0 && (size > room ? at < room : at + size <= room); };
    const bool managed = TraitsOf(GetParam().desktop).managed;
    if (WaitUntil(kWaitLimit, [&] {
          const Box place = App().Place();
          if (!managed) return place == expected;
          return place.width == expected.width && place.height == expected.height &&
                 within(place.x, place.width, screen.width) && within(place.y, place.height, screen.height);
        })) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << GetParam().name << ", " << when << ": window at "
                                         << ToString(App().Place()) << ", not "
                                         << (managed ? "of the size of " : "at ") << ToString(expected)
                                         << (managed ? " on the screen" : "");
  }

  // The keys lie where the scale the window's size gives puts them.
  ::testing::AssertionResult KeysWork(const Box& window, const char* keys, const char* readout) {
    App().SetScale(window.width / layout::ToPixels(layout::kWindow).w);
    App().Type(keys);
    return ReadoutShows(readout);
  }

  // After a change: the window stands at `expected` and its keys work there.
  // Where it should stay put, keys clicked at once show it has handled the
  // change (it handles events in order) and the place it then has is the one it
  // keeps; where it should move, its new place is waited for first. A manager
  // may move the window on a change of the screen: it is waited for first.
  ::testing::AssertionResult Settles(const Box& expected, const char* keys, const char* readout, const char* when,
                                     bool manager_moves) {
    const bool managed = TraitsOf(GetParam().desktop).managed;
    try {
      // The program answers the change with a place of its own, which the manager
      // may move again, and the program weighs that move: settled once a round of
      // both, the program having handled all so far and then the manager, leaves
      // the window where it was.
      if (managed && manager_moves) {
        Box before = App().Place();
        constexpr int kRounds = 10;  // a program and a manager that keep moving it never settle
        bool settled = false;
        for (int round = 0; !settled; ++round) {
          if (round == kRounds) {
            return ::testing::AssertionFailure() << "the window does not settle: it moves after each of " << kRounds
                                                 << " rounds, now at " << ToString(before);
          }
          if (!App().CaughtUp()) return ::testing::AssertionFailure() << "the program does not catch up";
          if (!WindowManagerMappedAfterAll(Connection())) {
            return ::testing::AssertionFailure() << "the window manager does not answer";
          }
          const Box now = App().Place();
          settled = now == before;
          before = now;
        }
      }
      if (App().Place() == expected && !(managed && manager_moves)) {
        if (auto worked = KeysWork(expected, keys, readout); !worked) return worked << " (" << when << ")";
        if (managed && !WindowManagerMappedAfterAll(Connection())) {
          return ::testing::AssertionFailure() << "the window manager does not answer";
        }
        return StandsAt(expected, when);
      }
      if (auto there = StandsAt(expected, when); !there) return there;
      if (auto worked = KeysWork(expected, keys, readout); !worked) return worked << " (" << when << ")";
      return ::testing::AssertionSuccess();
    } catch (const std::runtime_error& e) {
      // Such as a readout off the screen, which cannot be read back.
      return ::testing::AssertionFailure() << GetParam().name << ", " << when << ": " << e.what() << "; window at "
                                           << ToString(App().Place());
    }
  }

};

TEST_P(ScreenChange, KeepsTheWindowOnTheNewScreenAndItsScaleWithinIt) {
  const ScreenChangeCase& c = GetParam();
  StartServer(c.desktop);
  Launch();
  ASSERT_EQ(App().Place(), (Box{270, 102, 106, 168}));
  Server().ResizeScreen(c.to);
  ASSERT_TRUE(Settles(c.after, "7", "7.", "on the new screen", true));
  if (c.resources == nullptr) return;
  Server().LoadResources(c.resources);
  // The keys clicked after the change show the scale it gave.
  EXPECT_TRUE(Settles(c.after_resources, "8", "78.", "after the resources changed", false));
}

// 200 x 150 holds no more than the window's width: with no manager it is brought
// back to the right edge and the top. 400 x 300 holds it at scale 1 only, 600 x 400 at scale 2.
INSTANTIATE_TEST_SUITE_P(
    X, ScreenChange,
    ::testing::Values(
        ScreenChangeCase{"NoManagerShrunkPastTheWindow", Desktop::NoManager, {200, 150}, {94, 0, 106, 168}},
        ScreenChangeCase{"NoManagerShrunkThenDpi192", Desktop::NoManager, {400, 300}, {270, 102, 106, 168},
                         "Xft.dpi:\t192\n", {270, 102, 106, 168}},
        ScreenChangeCase{"NoManagerShrunkThenDpi1000", Desktop::NoManager, {400, 300}, {270, 102, 106, 168},
                         "Xft.dpi:\t1000\n", {270, 102, 106, 168}},
        ScreenChangeCase{"NoManagerShrunkThenDpi192AtTheNewEdges", Desktop::NoManager, {600, 400},
                         {270, 102, 106, 168}, "Xft.dpi:\t192\n", {388, 64, 212, 336}},
        ScreenChangeCase{"FluxboxShrunkPastTheWindow", Desktop::Fluxbox, {200, 150}, {94, 0, 106, 168}},
        ScreenChangeCase{"FluxboxShrunkThenDpi192", Desktop::Fluxbox, {400, 300}, {270, 102, 106, 168},
                         "Xft.dpi:\t192\n", {270, 102, 106, 168}},
        ScreenChangeCase{"I3ShrunkPastTheWindow", Desktop::I3, {200, 150}, {94, 0, 106, 168}},
        ScreenChangeCase{"I3ShrunkThenDpi192", Desktop::I3, {400, 300}, {270, 102, 106, 168}, "Xft.dpi:\t192\n",
                         {270, 102, 106, 168}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace deskcalc::x11test
