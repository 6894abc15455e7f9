// Where a top-level window's own area stands on the screen, as the window
// manager's and the server's reports tell it, and asking for another place or
// size, all by the window-manager rules: a place is the window's own area, inside
// the border the manager may give it (the server's ConfigureNotify border width),
// asked for with static gravity; a real report from inside a manager's frame is
// relative to the frame, the manager's own report is on the root window.
#pragma once

#include <optional>

#include "window/geometry_keeper.h"
#include "window/x_types.h"

namespace deskcalc {

class XConnection;

class WindowPlace final {
 public:
  // `window` was made at `made`, its own area on the screen; the connection must
  // outlive this.
  WindowPlace(const XConnection& x, XWindowId window, WindowBox made) : x_(x), window_(window), seen_(made) {}

  // Takes in one of the window's own structure events (configured, mapped,
  // unmapped, reparented, first drawn after a map); true when it told something.
  bool See(const XEvent& event);

  [[nodiscard]] WindowBox Seen() const { return seen_; }
  // Mapped and shown by the manager: drawn once since it was mapped.
  [[nodiscard]] bool Viewable() const { return mapped_ && shown_; }

  // Asks for the window's own area at `box`: the manager decides, the server
  // obeys when no manager runs. A request carried out with a border the window no
  // longer has (the manager gave it one, or took it, meanwhile) is made again once,
  // with the border it has.
  void Ask(const WindowBox& box);

 private:
  // Asks the server where the window's own area is on the screen now.
  void ReadPlace();

  const XConnection& x_;
  XWindowId window_;
  WindowBox seen_;
  int border_ = 0;  // the window's own, as the server reports it
  bool mapped_ = false;
  bool shown_ = false;
  bool in_frame_ = false;  // reparented into a window manager's frame
  struct Request {
    WindowBox own;  // the window's own area asked for
    int outer_x;    // its outer corner as asked, by the border then
    int outer_y;
    int border;  // the window's border when asked
  };
  std::optional<Request> asked_;  // the last request, until a report shows it carried out
};

}  // namespace deskcalc
