// Reading the display's scale from the desktop's X resources, as the root
// window's RESOURCE_MANAGER text holds them. Needs no X server.
#include <gtest/gtest.h>

#include "window/model/display_scale.h"
#include "window/x11/desktop_scale.h"

namespace deskcalc {
namespace {

TEST(DesktopSettings, XftDpiIsReadFromTheResourcesWithNinetySixWhenMissing) {
  struct Case {
    const char* resources;
    double dpi;
  } const cases[] = {
      {nullptr, 96},
      {"", 96},
      {"Xft.dpi:\t192\n", 192},
      {"Xcursor.size:\t24\nXft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 144},
      {"*dpi: 288\n", 288},  // a wildcard setting covers Xft.dpi as well
      {"Xft.dpi: 120.5\n", 120.5},
      {"Xterm.dpi: 192\n", 96},  // another program's setting
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(XftDpi(c.resources), c.dpi) << (c.resources ? c.resources : "(none)");
  }
}

TEST(DesktopSettings, AnUnreadableValueGivesScaleOne) {
  EXPECT_EQ(ScaleFromDpi(XftDpi("Xft.dpi: large\n"), 64), 1);
  EXPECT_EQ(ScaleFromDpi(XftDpi("Xft.dpi: 192\n"), 64), 2);
}

}  // namespace
}  // namespace deskcalc
