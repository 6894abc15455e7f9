// What the window does when the window manager moves, maximises, full-screens or
// resizes it: it keeps its one size and its place, and takes back any state that
// would show it larger. Decisions only: the X side reports and carries them out.
#pragma once

#include <optional>

namespace deskcalc {

// A window's place on the screen and its size, in pixels.
struct WindowBox {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const WindowBox&) const = default;
};

// The answer to one report from the window manager.
struct KeeperAnswer {
  bool pass_on = true;              // the toolkit may learn of the new place
  bool drop_states = false;         // ask the window manager to take its states back
  std::optional<WindowBox> move_to;  // ask for this place and size
  bool operator==(const KeeperAnswer&) const = default;
};

class GeometryKeeper final {
 public:
  // `asked` is where the window asks to be mapped and the size it always has.
  explicit GeometryKeeper(WindowBox asked) : home_(asked) {}

  // The user began a move: wherever the window manager puts the window from now on
  // is its place.
  void MoveBegun() { expect_home_ = false; }

  // The window manager configured the window (the place on the screen).
  [[nodiscard]] KeeperAnswer Configured(WindowBox seen);
  // The window manager changed the window's state; `enlarging` when it holds a
  // maximised or full-screen state.
  [[nodiscard]] KeeperAnswer StateChanged(bool enlarging);

  // Where the window belongs now.
  [[nodiscard]] WindowBox Home() const { return home_; }

 private:
  [[nodiscard]] KeeperAnswer TakeBack();

  // Each time the window is sent home it goes back at most this many times when
  // the window manager puts it elsewhere: never a fight with a manager that insists.
  static constexpr int kReturns = 2;

  WindowBox home_;
  bool enlarging_ = false;   // the window manager's last state maximises or full-screens
  bool expect_home_ = true;  // the window was sent home and has not come back yet
  int returns_left_ = kReturns;
};

}  // namespace deskcalc
