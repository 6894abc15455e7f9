#include "window/x11/desktop_scale.h"

#include <cstdio>
#include <string_view>

#include <X11/Xlib.h>

#include <X11/Xatom.h>

#include "window/model/display_scale.h"
#include "window/model/xft_dpi.h"
#include "window/x11/x_connection.h"

namespace deskcalc {

int DesktopScale::Read(const XConnection& x) {
  XftDpiScan scan;
  const auto read = [&](const char* name, XWindowId root, XAtomId property) {
    x.ReadText(root, property, XA_STRING, kMostResourceBytes, [&](std::string_view text, bool cut) {
      // A line the limit cuts off is no line.
      scan.Read(cut ? text.substr(0, text.rfind('\n') + 1) : text);
      if (cut && !told_cut_) {
        std::fprintf(stderr, "deskcalc: the desktop's %s is longer than %ld bytes: Xft.dpi is looked for in those only\n",
                     name, kMostResourceBytes);
        told_cut_ = true;
      }
    });
  };
  // The screen's own settings go before the display's, as for any Xlib program.
  read("RESOURCE_MANAGER", x.FirstRoot(), XA_RESOURCE_MANAGER);
  read("SCREEN_RESOURCES", x.Root(), x.AtomId(AtomName::ScreenResources));
  return ScaleFromDpi(scan.Dpi(), LargestScaleFitting(x.Screen()));
}

}  // namespace deskcalc
