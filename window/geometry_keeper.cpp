#include "window/geometry_keeper.h"

namespace deskcalc {

WindowBox GeometryKeeper::Toward() const { return AskFor(home_); }

KeeperAnswer GeometryKeeper::Settled(WindowBox seen, bool enlarging, bool state_changed) {
  const Seen now{seen, enlarging};
  if (now == Seen{home_, false}) {
    moved_from_.reset();
    if (!placed_) {
      // What it took to land here serves every later ask.
      placed_ = true;
      offset_x_ = requested_.x - home_.x;
      offset_y_ = requested_.y - home_.y;
    }
    asked_away_from_.reset();
    return {};
  }
  const bool own_size = seen.w == home_.w && seen.h == home_.h;
  if (own_size && !enlarging && !state_changed) {
    asked_away_from_.reset();
    if (!placed_ && placing_asks_left_ > 0) {
      // Put elsewhere as the manager took the window on: asked again by the difference.
      --placing_asks_left_;
      requested_ = {requested_.x + home_.x - seen.x, requested_.y + home_.y - seen.y, home_.w, home_.h};
      return {.drop_states = false, .ask = requested_};
    }
    // Still elsewhere: the manager's own choice of place, which stands.
    placed_ = true;
    moved_from_ = home_;
    home_.x = seen.x;
    home_.y = seen.y;
    return {};
  }
  // A manager may move a window before it tells of the state it moved it for: a
  // state that comes where that move put it was the move's reason, not the user.
  if (enlarging && state_changed && moved_from_ && seen.x == home_.x && seen.y == home_.y) home_ = *moved_from_;
  moved_from_.reset();
  // Another size, or a change of state: asked back once for each change. A state
  // that enlarges it is dropped first, alone: the manager then gives the window back
  // a size and place of its own choosing, which the next report weighs, and an ask
  // made meanwhile would be read with a border the window no longer has.
  if (asked_away_from_ == now && !state_changed) return {};
  asked_away_from_ = now;
  if (enlarging) return {.drop_states = true, .ask = std::nullopt};
  return {.drop_states = false, .ask = Toward()};
}

WindowBox GeometryKeeper::Resized(WindowBox asked) {
  home_ = asked;
  moved_from_.reset();
  asked_away_from_.reset();
  return Toward();
}

WindowBox GeometryKeeper::AskFor(WindowBox box) const { return {box.x + offset_x_, box.y + offset_y_, box.w, box.h}; }

}  // namespace deskcalc
