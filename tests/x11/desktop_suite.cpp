// The desktop checks under the window managers that `make test` runs them with,
// beside the X server tests' own under openbox, IceWM and none: the size requests
// and the desktop's moves under all eight.
#include "tests/x11/desktop_checks.h"

namespace deskcalc::x11test {
namespace {

INSTANTIATE_TEST_SUITE_P(X, OnDesktop,
                         ::testing::Values(Desktop::Xfwm4, Desktop::I3, Desktop::Fluxbox, Desktop::Dwm, Desktop::Bspwm),
                         DesktopName);

constexpr Desktop kEveryManagerOfTheTests[] = {Desktop::NoManager, Desktop::Openbox, Desktop::IceWm,
                                               Desktop::Xfwm4,     Desktop::I3,      Desktop::Fluxbox,
                                               Desktop::Dwm,       Desktop::Bspwm};

INSTANTIATE_TEST_SUITE_P(X, SizeRequest, ::testing::ValuesIn(kEveryManagerOfTheTests), DesktopName);
INSTANTIATE_TEST_SUITE_P(X, MovedByTheDesktop, ::testing::ValuesIn(kEveryManagerOfTheTests), DesktopName);

}  // namespace
}  // namespace deskcalc::x11test
