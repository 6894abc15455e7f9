// The desktop checks under the window managers that `make test` runs them with,
// beside the X server tests' own under openbox, IceWM and none: the size requests
// under all six.
#include "tests/x11/desktop_checks.h"

namespace deskcalc::x11test {
namespace {

INSTANTIATE_TEST_SUITE_P(X, OnDesktop, ::testing::Values(Desktop::Xfwm4, Desktop::I3, Desktop::Fluxbox),
                         DesktopName);

INSTANTIATE_TEST_SUITE_P(X, SizeRequest,
                         ::testing::Values(Desktop::NoManager, Desktop::Openbox, Desktop::IceWm, Desktop::Xfwm4,
                                           Desktop::I3, Desktop::Fluxbox),
                         DesktopName);

}  // namespace
}  // namespace deskcalc::x11test
