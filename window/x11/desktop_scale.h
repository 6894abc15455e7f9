// The display's scale as the desktop sets it: Xft.dpi in the X resources the
// desktop keeps on the root windows (the screen's own SCREEN_RESOURCES over the
// display's RESOURCE_MANAGER on the first screen), read from the server each time
// it is asked, turned into the whole scale nearest dpi / 96 that fits on the
// screen. The one place the program reads it; the text's reading is xft_dpi.h's.
#pragma once

#include "window/x11/x_types.h"

namespace deskcalc {

class XConnection;

class DesktopScale final {
 public:
  // Desktops write a few kilobytes of resources; of a longer text the first
  // mebibyte is read, and the user told once.
  static constexpr long kMostResourceBytes = 1L << 20;

  // The whole scale the desktop's resources give now on the screen as it is now.
  [[nodiscard]] int Read(const XConnection& x);

 private:
  bool told_cut_ = false;
};

}  // namespace deskcalc
