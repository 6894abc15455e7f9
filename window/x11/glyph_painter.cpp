/*
 * Scans each glyph's rows for runs of '#' and gathers their rectangles from all glyphs in one
 * list, sent once at the end.
 */
#include "window/x11/glyph_painter.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include <X11/Xlib.h>

#include "window/x11/x_connection.h"

namespace deskcalc {

void PaintGlyphs(const XConnection& x, XWindowId target, const std::vector<PlacedGlyph>& glyphs, int left, int top,
                 int scale) {
  std::vector<XRectangle> ink;
  for (const PlacedGlyph& placed : glyphs) {
    for (int row = 0; row < art::kFontHeight; ++row) {
      const std::string_view line = placed.glyph->rows[static_cast<std::size_t>(row)];
      // A row shorter than the glyph's width counts as blank past its end.
      const int cols = std::min(placed.glyph->width, static_cast<int>(line.size()));
      // A glyph at x -2 starts at its column 2, which lands exactly on `left`.
      for (int col = std::max(0, -placed.x); col < cols;) {
        if (line[static_cast<std::size_t>(col)] != '#') {
          ++col;
          continue;
        }
        const int start = col;
        while (col < cols && line[static_cast<std::size_t>(col)] == '#') ++col;
        // With x 3, start 1, col 4 and scale 2, the rectangle stands at left + 8 and is 6 wide.
        ink.push_back({static_cast<short>(left + (placed.x + start) * scale), static_cast<short>(top + row * scale),
                       static_cast<unsigned short>((col - start) * scale), static_cast<unsigned short>(scale)});
      }
    }
  }
  if (ink.empty()) return;
  XFillRectangles(x.Dpy(), target, x.Gc(Pen::Black), ink.data(), static_cast<int>(ink.size()));
}

}  // namespace deskcalc
