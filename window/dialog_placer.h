// Where the message box asks to stand while the window manager places it. Some
// managers put a new dialog off the place it asks for (i3 shifts a floating window
// by its frame, and by twice that as it maps it); the box then asks again,
// corrected by the difference it saw, at most twice. Once it has been seen where
// it asked, it stays wherever it is put: a move after that is the user's.
// Decisions only: the X side reports the places and carries out the moves.
#pragma once

#include <optional>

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

  // The window manager reports the box's own area at `seen`: where to ask for it
  // now, or nothing.
  [[nodiscard]] std::optional<ScreenPoint> Seen(ScreenPoint seen);

 private:
  static constexpr int kCorrections = 2;

  ScreenPoint asked_;
  ScreenPoint requested_;
  std::optional<ScreenPoint> last_seen_;  // a report repeated before the manager moved it again
  int corrections_left_ = kCorrections;
};

}  // namespace deskcalc
