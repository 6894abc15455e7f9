#include "window/window_place.h"

#include <X11/Xlib.h>

#include "window/x_connection.h"

namespace deskcalc {

bool WindowPlace::See(const XEvent& event) {
  switch (event.type) {
    case MapNotify:
      mapped_ = true;
      return true;
    case Expose:
      // The first drawing after a map: the manager has shown the window, frame and
      // all. Where the frame holds it then: there may be no report of it, and one
      // read as it reparented or mapped may be of a frame not yet placed.
      if (!mapped_ || shown_) return false;
      shown_ = true;
      if (in_frame_) ReadPlace();
      return true;
    case UnmapNotify:
      mapped_ = false;
      shown_ = false;
      return true;
    case ReparentNotify:
      in_frame_ = event.xreparent.parent != x_.Root();
      return true;
    case ConfigureNotify: {
      const XConfigureEvent& c = event.xconfigure;
      // A manager's own report may carry its frame's border for the window's.
      if (!c.send_event) border_ = c.border_width;
      seen_.w = c.width;
      seen_.h = c.height;
      // A place on the root is of the window's outer corner, its border outside it.
      if (c.send_event || !in_frame_) {
        seen_.x = c.x + border_;
        seen_.y = c.y + border_;
      } else {
        ReadPlace();
      }
      // Carried out, the outer corner where asked, with another border than the ask
      // was worked out with: asked again, once, with the border the window has.
      if (asked_ && !c.send_event && !in_frame_ && c.x == asked_->outer_x && c.y == asked_->outer_y) {
        const Request done = *asked_;
        asked_.reset();
        if (c.border_width != done.border && c.width == done.own.w && c.height == done.own.h) Ask(done.own);
      }
      return true;
    }
    default:
      return false;
  }
}

void WindowPlace::ReadPlace() {
  int x = 0;
  int y = 0;
  Window child = None;
  if (XTranslateCoordinates(x_.Dpy(), window_, x_.Root(), 0, 0, &x, &y, &child) != 0) {
    seen_.x = x;
    seen_.y = y;
  }
}

void WindowPlace::Ask(const WindowBox& box) {
  // With static gravity the manager puts the window's outer corner where asked.
  asked_ = Request{box, box.x - border_, box.y - border_, border_};
  XWindowChanges changes{};
  changes.x = box.x - border_;
  changes.y = box.y - border_;
  changes.width = box.w;
  changes.height = box.h;
  XConfigureWindow(x_.Dpy(), window_, CWX | CWY | CWWidth | CWHeight, &changes);
  XFlush(x_.Dpy());
}

}  // namespace deskcalc
