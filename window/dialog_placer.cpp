/*
 * Weighs each reported place against the wanted one and answers with a corrected request while
 * asks remain.
 */
#include "window/dialog_placer.h"

namespace deskcalc {

namespace {

bool Within(ScreenPoint p, const layout::PixelRect& area) {
  return p.x >= area.x && p.y >= area.y && p.x <= area.x + area.w && p.y <= area.y + area.h;
}

}  // namespace

std::optional<ScreenPoint> DialogPlacer::Settled(ScreenPoint seen, const layout::PixelRect& allowed) {
  if (asks_left_ == 0 || last_seen_ == seen) return std::nullopt;
  if (seen == asked_) {
    asks_left_ = 0;
    return std::nullopt;
  }
  last_seen_ = seen;
  --asks_left_;
  // Wanted x 100, seen 104: asks for 96. If that lands at 98, the next ask is 96 + 100 - 98 = 98.
  const ScreenPoint corrected{requested_.x + asked_.x - seen.x, requested_.y + asked_.y - seen.y};
  requested_ = Within(corrected, allowed) ? corrected : asked_;
  return requested_;
}

}  // namespace deskcalc
