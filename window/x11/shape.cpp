#include "window/x11/shape.h"

#include <X11/Xlib.h>

#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include "window/x11/x_connection.h"

namespace deskcalc {

void ApplyShape(const XConnection& x, XWindowId window, const std::vector<layout::Span>& rows) {
  // Without the extension the window stays square; Xlib would say so at each call.
  if (!x.HasShape()) return;
  // Rows alike in a run make one rectangle: the straight sides are one each.
  std::vector<XRectangle> rects;
  for (std::size_t y = 0; y < rows.size();) {
    const layout::Span& s = rows[y];
    std::size_t end = y + 1;
    while (end < rows.size() && rows[end].x_begin == s.x_begin && rows[end].x_end == s.x_end) ++end;
    if (s.x_end > s.x_begin) {
      rects.push_back({static_cast<short>(s.x_begin), static_cast<short>(y),
                       static_cast<unsigned short>(s.x_end - s.x_begin), static_cast<unsigned short>(end - y)});
    }
    y = end;
  }
  XShapeCombineRectangles(x.Dpy(), window, ShapeBounding, 0, 0, rects.data(), static_cast<int>(rects.size()),
                          ShapeSet, YXBanded);
}

}  // namespace deskcalc
