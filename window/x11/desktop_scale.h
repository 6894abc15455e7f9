// The display's scale as the desktop sets it: Xft.dpi in the X resources the
// desktop keeps on the root windows (the screen's own SCREEN_RESOURCES over the
// display's RESOURCE_MANAGER on the first screen), read from the server each time
// it is asked (at start, RESOURCE_MANAGER as Xlib read it when the display was
// opened), turned into the whole scale nearest dpi / 96 that fits on the screen.
// The one place the program reads it; the text's reading is xft_dpi.h's.
#pragma once

#include <string_view>

#include "window/x11/x_types.h"

namespace deskcalc {

class XConnection;
class XftDpiScan;

class DesktopScale final {
 public:
  // Desktops write a few kilobytes of resources; of a longer text the first
  // mebibyte is read, and the user told once.
  static constexpr long kMostResourceBytes = 1L << 20;

  // The whole scale the desktop's resources give now on the screen as it is now.
  [[nodiscard]] int Read(const XConnection& x);
  // The same, with the display's RESOURCE_MANAGER as XOpenDisplay read it, which
  // saves a round trip before the window is made.
  [[nodiscard]] int ReadAtStart(const XConnection& x);

 private:
  // Reads `text`, the first kMostResourceBytes of `name`, into `scan`; `cut`: the
  // property goes on past them.
  void Scan(XftDpiScan& scan, const char* name, std::string_view text, bool cut);
  // Then the screen's own resources, and the scale they all give.
  int Finish(XftDpiScan& scan, const XConnection& x);

  bool told_cut_ = false;
};

}  // namespace deskcalc
