#include "window/model/manager_rules.h"

#include <cassert>
#include <utility>

namespace deskcalc {

ManagerRules::ManagerRules(WindowBox made, bool user_place)
    : home_(made), user_place_(user_place), at_(ScreenPoint{made.x, made.y}), size_{made.w, made.h}, asked_(Asked{made, 0}) {
  assert(made.w > 0 && made.h > 0);
}

namespace {

template <typename... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
template <typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace

std::vector<wm::Request> ManagerRules::Take(const wm::Event& event) {
  std::vector<wm::Request> out;
  std::visit(Overloaded{
                 [&](const wm::Configured& c) {
                   if (!Place(c, out)) return;
                   SettleStateMove();
                   Weigh(out, false);
                 },
                 [&](const wm::FrameConfigured& f) {
                   // The frame's inside corner, its border outside it.
                   frame_at_ = ScreenPoint{f.x + f.border, f.y + f.border};
                   const bool resized = std::exchange(frame_size_, Size{f.w, f.h}) != Size{f.w, f.h};
                   if (!in_frame_ || !frame_on_root_ || !offset_) return;
                   at_ = ScreenPoint{frame_at_->x + offset_->x, frame_at_->y + offset_->y};
                   fresh_ = true;
                   SettleStateMove();
                   // A frame of another size holds a window whose own report of its
                   // size comes next: weighed then.
                   if (!resized) Weigh(out, false);
                 },
                 [&](const wm::Reparented& r) {
                   in_frame_ = !r.to_root;
                   frame_on_root_ = r.frame_on_root;
                   frame_at_.reset();
                   frame_size_ = {};
                   offset_ = ScreenPoint{r.x + border_, r.y + border_};
                   // Back on the root, the place is the root's; in a new frame it is
                   // known once the frame's own place is reported.
                   fresh_ = r.to_root;
                   if (r.to_root) at_ = offset_;
                 },
                 [&](const wm::Mapped&) {
                   before_move_.reset();
                   before_state_move_.reset();
                   mapped_ = true;
                   // The manager maps the window once it has placed it. Where it put
                   // it, as reported before, or else as the server tells now: the
                   // user's place is asked back once, the program's stands.
                   if (user_place_ && fresh_ && at_ != ScreenPoint{home_.x, home_.y}) back_after_state_ = true;
                   placing_ = user_place_ && !fresh_;
                   if (placing_) out.push_back({wm::Ask::QueryPlace, {}, 0});
                   Weigh(out, false);
                   fresh_ = false;
                 },
                 [&](const wm::Withdrawn&) {
                   if (!std::exchange(withdrawing_, false)) return;
                   before_move_.reset();
                   before_state_move_.reset();
                   out.push_back({wm::Ask::Map, home_, 0});
                 },
                 [&](const wm::Unmapped&) {
                   before_move_.reset();
                   before_state_move_.reset();
                   mapped_ = false;
                   skip_asked_for_.reset();
                 },
                 [&](const wm::StateRead& s) {
                   state_ = s.items;
                   skips_ = s.skips;
                   const std::optional<ScreenPoint> before = std::exchange(before_move_, std::nullopt);
                   before_state_move_.reset();
                   if (s.enlarging && !enlarging_) {
                     back_after_state_ = true;
                     if (before && at_ == ScreenPoint{home_.x, home_.y}) before_state_move_ = before;
                   }
                   enlarging_ = s.enlarging;
                   if (!enlarging_) drop_asked_for_.reset();
                   Weigh(out, true);
                 },
                 [&](const wm::DragStarted&) {
                   // Wherever the manager leaves the window is known once it tells,
                   // and stands.
                   fresh_ = false;
                   back_after_state_ = false;
                   before_move_.reset();
                 },
                 [&](const wm::DraggedTo& d) {
                   before_move_.reset();
                   before_state_move_.reset();
                   back_after_state_ = false;
                   Configure({d.to.x, d.to.y, home_.w, home_.h}, out);
                 },
                 [&](const wm::Resized& r) {
                   before_move_.reset();
                   before_state_move_.reset();
                   resizing_ = size_ != Size{r.box.w, r.box.h};
                   resized_from_ = resizing_ ? ReportedAt() : std::nullopt;
                   old_size_.reset();
                   if (resizing_ && mapped_) old_size_ = size_;
                   home_ = r.box;
                   asked_away_from_.reset();
                   asked_back_ = false;
                   back_after_state_ = false;
                   // The manager is told the one size before it is asked for it.
                   out.push_back({wm::Ask::SizeHints, r.box, 0});
                   Configure(r.box, out);
                 },
                 [&](const wm::PlaceNeeded&) {
                   if (!fresh_) out.push_back({wm::Ask::QueryPlace, {}, 0});
                 },
                 [&](const wm::PlaceRead& p) {
                   at_ = p.at;
                   fresh_ = true;
                   if (std::exchange(placing_, false) && p.at != ScreenPoint{home_.x, home_.y}) {
                     // Elsewhere than asked: where the manager left it as it mapped
                     // it, asked back once; or, changed since the map, moved by
                     // someone after it showed, which stands.
                     if (!p.changed_since) back_after_state_ = true;
                     Weigh(out, false);
                   }
                 },
                 [&](const wm::BoxClosed& b) {
                   // Only a viewable window can take the focus.
                   if (mapped_) out.push_back({wm::Ask::TakeFocus, {}, b.time});
                 },
             },
             event);
  return out;
}

bool ManagerRules::Place(const wm::Configured& c, std::vector<wm::Request>& out) {
  if (c.synthetic) {
    // Another client's report, not the manager's: none runs, or none would put
    // the window where the user cannot reach it at all.
    const bool off = c.screen_w > 0 && c.screen_h > 0 &&
                     (c.x + c.border >= c.screen_w || c.y + c.border >= c.screen_h || c.x + c.border + c.w <= 0 ||
                      c.y + c.border + c.h <= 0);
    if (c.no_manager || off) return false;
  }
  // Carried out, the outer corner where asked, with another border than the
  // request was worked out with (the manager gave the window one, or took it,
  // meanwhile): asked again, once, with the border the window has.
  if (asked_ && !c.synthetic && !in_frame_ && c.x == asked_->own.x - asked_->border &&
      c.y == asked_->own.y - asked_->border) {
    const Asked done = *std::exchange(asked_, std::nullopt);
    if (c.border != done.border && c.w == done.own.w && c.h == done.own.h) {
      border_ = c.border;
      size_ = {c.w, c.h};
      at_ = ScreenPoint{c.x + c.border, c.y + c.border};
      fresh_ = true;
      asked_away_from_ = Seen{at_, size_};
      Configure(done.own, out);
      return false;
    }
  }
  // The manager's own report may carry its frame's border for the window's, and
  // a size it means to give rather than the one the server gave: the size is the
  // server's.
  if (!c.synthetic) {
    border_ = c.border;
    size_ = {c.w, c.h};
  }
  claimed_other_size_ = c.synthetic && Size{c.w, c.h} != size_;
  if (c.synthetic || !in_frame_) {
    // On the root: of the window's outer corner, its border outside its own area.
    at_ = ScreenPoint{c.x + border_, c.y + border_};
    fresh_ = true;
    return true;
  }
  offset_ = ScreenPoint{c.x + border_, c.y + border_};
  if (frame_on_root_ && frame_at_) {
    at_ = ScreenPoint{frame_at_->x + offset_->x, frame_at_->y + offset_->y};
    fresh_ = true;
  } else {
    // Inside a frame whose place no report gave: known only by asking.
    fresh_ = false;
  }
  return true;
}

void ManagerRules::SettleStateMove() {
  if (!before_state_move_ || !enlarging_ || !fresh_ || !at_ || *at_ == ScreenPoint{home_.x, home_.y}) return;
  if (*at_ == *before_state_move_) {
    home_.x = at_->x;
    home_.y = at_->y;
  }
  before_state_move_.reset();
}

void ManagerRules::WeighSkip(std::vector<wm::Request>& out) {
  // Asked back once for each state the manager leaves without it, never written
  // by the window itself once it is mapped.
  if (!mapped_ || skips_ || skip_asked_for_ == state_) return;
  skip_asked_for_ = state_;
  out.push_back({wm::Ask::SkipStates, {}, 0});
}

void ManagerRules::Weigh(std::vector<wm::Request>& out, bool state_only) {
  WeighSkip(out);
  if (!mapped_) return;
  const Size own{home_.w, home_.h};
  if (enlarging_) {
    if (drop_asked_for_ != state_) {
      drop_asked_for_ = state_;
      out.push_back({wm::Ask::DropStates, {}, 0});
    }
    // The state may stay (another client wrote it, and no manager takes it
    // back): a move the user makes meanwhile at the window's own size is still
    // the user's.
    const std::optional<ScreenPoint> at = ReportedAt();
    if (size_ == own && at && !back_after_state_ && !state_only) {
      home_.x = at->x;
      home_.y = at->y;
    }
    return;
  }
  // A state dropped from a window of another size: the manager's report of the
  // size it gives back comes next; so too after the manager claimed a size the
  // server has not reported.
  if ((state_only && size_ != own) || claimed_other_size_) return;
  // At its own size again, a later change of size is a new one.
  if (size_ == own) {
    asked_back_ = false;
    old_size_.reset();
  }
  const std::optional<ScreenPoint> at = ReportedAt();
  if (size_ == own && at && *at == ScreenPoint{home_.x, home_.y}) {
    back_after_state_ = false;
    resizing_ = false;
    asked_away_from_.reset();
    return;
  }
  if (size_ == own && at && resizing_) {
    // A manager may carry out a new size and place in two steps, the size first
    // where the window stood, which the server and the manager may each report:
    // the place is told next. The first report elsewhere ends the wait.
    if (!resized_from_ || *at != *resized_from_) resizing_ = false;
    return;
  }
  if (size_ == own && !back_after_state_) {
    // A move: the user's, by the title strip, the manager's keys or a pager.
    if (at) {
      before_move_ = ScreenPoint{home_.x, home_.y};
      home_.x = at->x;
      home_.y = at->y;
    }
    return;
  }
  if (size_ == own && !at) return;  // where the state left it is told later
  // Another size, or another place after an enlarging state: asked back once.
  // A manager that keeps another size after the ask wins until the window has its
  // own again, whatever sizes it gives meanwhile.
  const Seen seen{at, size_};
  if (asked_away_from_ == seen && old_size_ == size_ && mapped_ && !withdrawing_) {
    // Both requests for the new size answered with the old one.
    old_size_.reset();
    withdrawing_ = true;
    out.push_back({wm::Ask::Withdraw, home_, 0});
    return;
  }
  if (asked_away_from_ == seen || (size_ != own && asked_back_)) return;
  asked_away_from_ = seen;
  asked_back_ = size_ != own;
  back_after_state_ = false;
  Configure(home_, out);
}

void ManagerRules::Configure(const WindowBox& box, std::vector<wm::Request>& out) {
  asked_ = Asked{box, border_};
  out.push_back({wm::Ask::Configure, box, 0, border_});
}

}  // namespace deskcalc
