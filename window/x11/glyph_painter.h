// Paints laid-out glyphs of the calculator's pixel font in black onto a window or
// pixmap, each font pixel a square block at the display's scale and each run of
// ink along a glyph's row one rectangle, all in one request. Shared by the
// readout and the message box; where the glyphs stand is their layouts' job.
#pragma once

#include <vector>

#include "window/model/readout_layout.h"
#include "window/x11/x_types.h"

namespace deskcalc {

class XConnection;

// Paints `glyphs` with the font's top row at `top` and x 0 of the layout at
// `left`, in pixels of `target`; columns left of `left` are cut off.
void PaintGlyphs(const XConnection& x, XWindowId target, const std::vector<PlacedGlyph>& glyphs, int left, int top,
                 int scale);

}  // namespace deskcalc
