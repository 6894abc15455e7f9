// What one showing of the message box knows of the pointer and of the user's
// answer, from nothing: the OK button's state, the button holding it, where the
// pointer stood as the box first showed, and whether and when the box was
// dismissed. Plain pointer positions in the box's pixels and button numbers (1
// left, 2 middle, 3 right, 4 to 7 the wheel, ...); drawing is the window system's.
#pragma once

#include <optional>

#include "window/model/lost_release.h"
#include "window/model/ok_button.h"

namespace deskcalc {

struct BoxPoint {
  int x = 0;
  int y = 0;
  bool operator==(const BoxPoint&) const = default;
};

class MessageBoxState final {
 public:
  // At `scale`, the scale the box is drawn at.
  explicit MessageBoxState(int scale) : scale_(scale) {}

  // The box shows for the first time, the pointer at `pointer` in the box as it
  // stood before any of the box could be seen (nothing when the window system
  // could not tell): a move the user makes once they see it is a move from there.
  // Later calls change nothing.
  void Shown(std::optional<BoxPoint> pointer);
  void Rescaled(int scale) { scale_ = scale; }

  // Each returns whether OK's face changed.
  bool Press(unsigned button, BoxPoint at);
  bool Release(unsigned button, BoxPoint at, unsigned long time);
  bool Move(BoxPoint at);
  // A report that may tell that the release of the button holding OK was lost.
  bool Report(const PointerReport& report);

  // The user's action at `time` dismissed the box (OK, a key, the manager's close).
  void Dismiss(unsigned long time);

  [[nodiscard]] bool WasShown() const { return shown_; }
  [[nodiscard]] bool ShowsPressed() const { return ok_.ShowsPressed(); }
  [[nodiscard]] bool Dismissed() const { return dismissed_at_.has_value(); }
  // The server time of the action that dismissed the box.
  [[nodiscard]] unsigned long DismissedAt() const { return dismissed_at_.value_or(0); }

 private:
  int scale_;
  OkButton ok_;
  bool shown_ = false;
  unsigned held_button_ = 0;
  std::optional<BoxPoint> shown_at_;  // the pointer in the box as it first showed
  bool pointer_moved_ = false;        // it has left that place since
  std::optional<unsigned long> dismissed_at_;
};

}  // namespace deskcalc
