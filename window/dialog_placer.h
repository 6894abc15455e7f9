// Where the message box asks to stand once the window manager has shown it. It is
// placed before it maps, over the calculator; it asks again only when the manager
// has put it, mapped, somewhere else: by the difference from its last request (a
// manager may shift a place it is asked for by its frame, and read a new window's
// place otherwise than a later request's), or at the place itself when that would
// leave the work area; twice at most. Once it has stood where it asked, or the
// manager kept its own place, a move is the user's.
// Decisions only: the X side reports the places and carries out the move.
#pragma once

#include <optional>

#include "layout/places.h"

namespace deskcalc {

struct ScreenPoint {
  int x = 0;
  int y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

class DialogPlacer final {
 public:
  // `asked`: where the box's own area is to stand, its top-left corner on the screen.
  explicit DialogPlacer(ScreenPoint asked) : asked_(asked), requested_(asked) {}

  // The box is mapped and the manager has finished with it for now: its own area
  // stands at `seen`. `allowed` is where that corner may go with the manager's
  // frame still on the work area. Where to ask for the box now, or nothing.
  [[nodiscard]] std::optional<ScreenPoint> Settled(ScreenPoint seen, const layout::PixelRect& allowed);

 private:
  static constexpr int kAsks = 2;

  ScreenPoint asked_;
  ScreenPoint requested_;  // the place last asked for
  std::optional<ScreenPoint> last_seen_;  // a report repeated before the manager moved it again
  int asks_left_ = kAsks;
};

}  // namespace deskcalc
