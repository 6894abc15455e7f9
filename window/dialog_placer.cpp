#include "window/dialog_placer.h"

namespace deskcalc {

std::optional<ScreenPoint> DialogPlacer::Seen(ScreenPoint seen) {
  if (corrections_left_ == 0) return std::nullopt;
  if (seen == asked_) {
    corrections_left_ = 0;
    return std::nullopt;
  }
  if (last_seen_ == seen) return std::nullopt;
  last_seen_ = seen;
  --corrections_left_;
  requested_ = {requested_.x + asked_.x - seen.x, requested_.y + asked_.y - seen.y};
  return requested_;
}

}  // namespace deskcalc
