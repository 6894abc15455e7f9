// The desktop checks under the window managers that `make test` runs them with,
// beside the X server tests' own under openbox, IceWM and none: the size requests
// and the desktop's moves under all of those. Which desktops they are comes from
// the list (desktop_list.h).
#include "tests/x11/desktop_checks.h"

namespace deskcalc::x11test {
namespace {

INSTANTIATE_TEST_SUITE_P(X, OnDesktop, ::testing::ValuesIn(DesktopsOf({TestRun::Test})), DesktopName);
INSTANTIATE_TEST_SUITE_P(X, SizeRequest, ::testing::ValuesIn(DesktopsOf({TestRun::Check, TestRun::Test})), DesktopName);
INSTANTIATE_TEST_SUITE_P(X, MovedByTheDesktop, ::testing::ValuesIn(DesktopsOf({TestRun::Check, TestRun::Test})),
                         DesktopName);

}  // namespace
}  // namespace deskcalc::x11test
