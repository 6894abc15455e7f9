// The calculator's checks under one desktop each: the fixture starts the desktop
// (tests/x11/desktop.h) and the calculator on it. The test suites that name the
// desktops they run under are instantiated by the programs that run them: the
// X server tests under the window managers of `make test`, and `make desktops`
// under every desktop.

#include "tests/x11/calculator_test.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/x11/desktop_list.h"

namespace deskcalc::x11test {

// Maps, looks, moves, closes, calculates and shows its message as it should.
class OnDesktop : public CalculatorTest, public ::testing::WithParamInterface<Desktop> {
 protected:
  void SetUp() override;

  [[nodiscard]] const DesktopTraits& Traits() const { return TraitsOf(GetParam()); }
  // Waits until the readout, read from the window itself (a compositor's screen
  // may not be readable), shows `caption`.
  ::testing::AssertionResult WindowShows(std::string_view caption);
};

// Keeps its size and place whatever asks to maximise it or make it full-screen.
class SizeRequest : public OnDesktop {
 protected:
  // After `request`, once the manager has handled it, the window is back at its
  // place and size with no maximised or full-screen state, stays there, and works.
  void ExpectKeptThrough(const std::function<void()>& request);
  // The manager's own keys, pressed with the calculator focused as a user focuses it.
  void PressForCalculator(const std::vector<KeySym>& keys);
};

// A move the desktop makes stands: the manager's own drag, a pager's request or
// another program's move puts the window somewhere, and it stays there.
class MovedByTheDesktop : public OnDesktop {
 protected:
  // After `move`, meant to put the window's area at `to`, the window gets there and
  // stays once the program and the manager have handled all since.
  void ExpectStandsAt(const Box& to, const std::function<void()>& move);
};

// "Fluxbox", for a test's name.
inline std::string DesktopName(const ::testing::TestParamInfo<Desktop>& info) { return TraitsOf(info.param).name; }

}  // namespace deskcalc::x11test
