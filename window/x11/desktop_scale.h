// The display's scale as the desktop sets it: Xft.dpi in the X resources the
// desktop keeps on the root window (RESOURCE_MANAGER), read from the server each
// time it is asked, turned into the whole scale nearest dpi / 96 that fits on the
// screen. The one place the program reads it.
#pragma once

#include "window/x11/x_types.h"

namespace deskcalc {

class XConnection;

// The Xft.dpi value in X resources written as the desktop keeps them (may be
// null), or kDefaultDpi when not set or not a number.
[[nodiscard]] double XftDpi(const char* resources);

// The whole scale the desktop's resources give now on the screen as it is now.
[[nodiscard]] int ReadScale(const XConnection& x);

}  // namespace deskcalc
