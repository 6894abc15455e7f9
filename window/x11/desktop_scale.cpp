#include "window/x11/desktop_scale.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include <X11/Xlib.h>

#include <X11/Xatom.h>

#include "window/model/display_scale.h"
#include "window/model/xft_dpi.h"
#include "window/x11/x_connection.h"

namespace deskcalc {

void DesktopScale::Scan(XftDpiScan& scan, const char* name, std::string_view text, bool cut) {
  // A line the limit cuts off is no line.
  scan.Read(cut ? text.substr(0, text.rfind('\n') + 1) : text);
  if (cut && !told_cut_) {
    std::fprintf(stderr, "deskcalc: the desktop's %s is longer than %ld bytes: Xft.dpi is looked for in those only\n",
                 name, kMostResourceBytes);
    told_cut_ = true;
  }
}

int DesktopScale::Finish(XftDpiScan& scan, const XConnection& x) {
  // The screen's own settings go before the display's, as for any Xlib program.
  x.ReadText(x.Root(), x.AtomId(AtomName::ScreenResources), XA_STRING, kMostResourceBytes,
             [&](std::string_view text, bool cut) { Scan(scan, "SCREEN_RESOURCES", text, cut); });
  return ScaleFromDpi(scan.Dpi(), LargestScaleFitting(x.Screen()));
}

int DesktopScale::Read(const XConnection& x) {
  XftDpiScan scan;
  x.ReadText(x.FirstRoot(), XA_RESOURCE_MANAGER, XA_STRING, kMostResourceBytes,
             [&](std::string_view text, bool cut) { Scan(scan, "RESOURCE_MANAGER", text, cut); });
  return Finish(scan, x);
}

int DesktopScale::ReadAtStart(const XConnection& x) {
  XftDpiScan scan;
  // Xlib keeps the first screen's RESOURCE_MANAGER as it read it, the whole text,
  // when it opened the display.
  if (const char* text = XResourceManagerString(x.Dpy())) {
    const std::string_view all(text, std::strlen(text));
    const bool cut = all.size() > static_cast<std::size_t>(kMostResourceBytes);
    Scan(scan, "RESOURCE_MANAGER", cut ? all.substr(0, kMostResourceBytes) : all, cut);
  }
  return Finish(scan, x);
}

}  // namespace deskcalc
