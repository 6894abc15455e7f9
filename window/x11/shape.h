// The window's bounding shape through the X Shape extension: only the given rows
// of pixel spans are drawn and take the mouse. The same shape again changes
// nothing on the screen: the server repaints only what a new shape uncovers. A
// server without the extension leaves the window square.
#pragma once

#include <vector>

#include "layout/round_rect.h"
#include "window/x11/x_types.h"

namespace deskcalc {

class XConnection;

void ApplyShape(const XConnection& x, XWindowId window, const std::vector<layout::Span>& rows);

}  // namespace deskcalc
