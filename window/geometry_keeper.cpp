#include "window/geometry_keeper.h"

namespace deskcalc {

KeeperAnswer GeometryKeeper::TakeBack() {
  expect_home_ = true;
  returns_left_ = kReturns;
  return {.pass_on = false, .drop_states = true, .move_to = home_};
}

KeeperAnswer GeometryKeeper::Configured(WindowBox seen) {
  const bool own_size = seen.w == home_.w && seen.h == home_.h;
  // Another size, or a place given along with a maximised or full-screen state,
  // is the window manager's doing: the toolkit never sees it.
  if (!own_size || enlarging_) return TakeBack();
  if (seen == home_) {
    expect_home_ = false;
    return {};
  }
  if (expect_home_) {
    // Placed off its place on the way (i3 offsets a floating window by its border).
    if (returns_left_ == 0) {
      expect_home_ = false;
      home_ = seen;
      return {};
    }
    --returns_left_;
    return {.pass_on = true, .drop_states = false, .move_to = home_};
  }
  home_ = seen;  // moved by the user
  return {};
}

KeeperAnswer GeometryKeeper::StateChanged(bool enlarging) {
  enlarging_ = enlarging;
  if (!enlarging) return {};
  return TakeBack();
}

}  // namespace deskcalc
