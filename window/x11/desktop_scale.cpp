#include "window/x11/desktop_scale.h"

#include <charconv>
#include <cstring>
#include <string>
#include <system_error>

#include <X11/Xlib.h>

#include <X11/Xatom.h>
#include <X11/Xresource.h>

#include "window/model/display_scale.h"
#include "window/x11/x_connection.h"

namespace deskcalc {

namespace {

// Desktops write a few kilobytes of resources; a text beyond this is read no further.
constexpr long kMostResourceBytes = 16L << 20;

}  // namespace

double XftDpi(const char* resources) {
  double dpi = kDefaultDpi;
  if (resources == nullptr) return dpi;
  XrmInitialize();
  if (XrmDatabase db = XrmGetStringDatabase(resources)) {
    char* type = nullptr;
    XrmValue value{};
    if (XrmGetResource(db, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr) {
      // Read as the desktop writes it, with a point, whatever the user's locale.
      const char* const text = value.addr;
      double read = 0;
      const auto [end, error] = std::from_chars(text, text + std::strlen(text), read);
      if (error == std::errc{} && end != text) dpi = read;
    }
    XrmDestroyDatabase(db);
  }
  return dpi;
}

int ReadScale(const XConnection& x) {
  const std::optional<std::string> resources =
      x.ReadText(x.Root(), XA_RESOURCE_MANAGER, XA_STRING, kMostResourceBytes);
  const double dpi = XftDpi(resources ? resources->c_str() : nullptr);
  return ScaleFromDpi(dpi, LargestScaleFitting(x.Screen()));
}

}  // namespace deskcalc
