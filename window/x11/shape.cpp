#include "window/x11/shape.h"

#include <vector>

#include <X11/Xlib.h>

// The extension's request is made here, as Xlib lets an extension make its own:
// the Shape extension's library would be loaded at every start for this one request.
#include <X11/Xlibint.h>
#include <X11/extensions/shapeproto.h>
// Xlibint.h's own; std::min and std::max are not used below.
#undef min
#undef max

#include "window/x11/x_connection.h"

namespace deskcalc {

namespace {

// ShapeRectangles: the window's bounding shape set to `rects`, sorted by rows and
// within a row by x (YXBanded), at offset (0, 0). The program's shape at any scale
// is far below the 65535 words of a request without BIG-REQUESTS.
void SetBoundingRectangles(Display* dpy, int opcode, XWindowId window, std::vector<XRectangle>& rects) {
  constexpr long kWordsEach = 2;  // a rectangle: x, y, width, height, 16 bits each
  constexpr CARD8 kShapeSet = 0;
  constexpr CARD8 kShapeBounding = 0;
  LockDisplay(dpy);
  auto* req = static_cast<xShapeRectanglesReq*>(_XGetRequest(dpy, X_ShapeRectangles, sz_xShapeRectanglesReq));
  req->reqType = static_cast<CARD8>(opcode);
  req->shapeReqType = X_ShapeRectangles;
  req->op = kShapeSet;
  req->ordering = YXBanded;
  req->destKind = kShapeBounding;
  req->dest = static_cast<CARD32>(window);
  req->xOff = 0;
  req->yOff = 0;
  long words = static_cast<long>(rects.size()) * kWordsEach;
  SetReqLen(req, words, words);
  Data16(dpy, rects.data(), words * 4);
  UnlockDisplay(dpy);
  SyncHandle();
}

}  // namespace

void ApplyShape(const XConnection& x, XWindowId window, const std::vector<layout::Span>& rows) {
  // Without the extension the window stays square.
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
  SetBoundingRectangles(x.Dpy(), x.ShapeOpcode(), window, rects);
}

}  // namespace deskcalc
