// kwin's picture of its whole screen, from its screenshot service on the session
// bus (org.kde.KWin.ScreenShot2): kwin writes the pixels into a pipe passed with
// the call, at the screen's own resolution, and says in its reply how they lie.
// kwin answers only a program its desktop file lets use the service; the session
// writes that file. Taking the picture only; the bus is the caller's.
#pragma once

#include <chrono>

#include "tests/wayland/session_bus.h"
#include "tests/x11/screen_image.h"

namespace deskcalc::waylandtest {

// The screen in 0xRRGGBB pixels, the cursor left out. Throws std::runtime_error
// with kwin's reason, or when the pixels do not come within `timeout`.
x11test::Image KwinScreenshot(SessionBus& bus, std::chrono::milliseconds timeout);

}  // namespace deskcalc::waylandtest
