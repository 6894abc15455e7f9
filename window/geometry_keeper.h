// What the window does when the window manager places, moves, maximises,
// full-screens or resizes it. A move alone is the user's, whatever made it (the
// title strip, the manager's own keys or pointer moves, a pager): it stands and
// becomes the window's place. A change of size or a maximised or full-screen state
// is taken back, once the manager has finished: the state dropped, the window's one
// size asked for at its place. A manager that insists wins after one ask, so there
// is never a fight. Decisions only: the X side reports and carries them out.
#pragma once

#include <optional>

namespace deskcalc {

// A window's own area on the screen, its size, in pixels.
struct WindowBox {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const WindowBox&) const = default;
};

// What to ask of the window manager after one of its changes.
struct KeeperAnswer {
  bool drop_states = false;       // take the maximised and full-screen states back
  std::optional<WindowBox> ask;   // ask for this place and size of the window's own area
  bool operator==(const KeeperAnswer&) const = default;
};

class GeometryKeeper final {
 public:
  // `asked`: where the window asks to be mapped, with the one size it has.
  explicit GeometryKeeper(WindowBox asked) : home_(asked), requested_(asked) {}

  // The window is mapped and the manager has finished with it for now: its own
  // area stands at `seen`; `enlarging` when its state maximises or full-screens
  // it; `state_changed` when the manager changed those states, or dropped the
  // window's own, since the last report: a move that comes with it is the
  // manager's (some managers "maximise" a window of one size by moving it).
  [[nodiscard]] KeeperAnswer Settled(WindowBox seen, bool enlarging, bool state_changed);

  // The program gives the window another size and place itself (a change of the
  // display's scale): what to ask for. Where the manager puts it at that size
  // stands, as a move does.
  [[nodiscard]] WindowBox Resized(WindowBox asked);
  // What to ask for, for the window to land at `box`.
  [[nodiscard]] WindowBox AskFor(WindowBox box) const;

  // Where the window belongs now: its size, and its place as last moved.
  [[nodiscard]] WindowBox Home() const { return home_; }

 private:
  // The place to ask for so that the window lands at its home, by what the
  // manager did with the places it was asked for as it took the window on.
  [[nodiscard]] WindowBox Toward() const;

  // Asks again while the window is first placed: a manager may shift a place it is
  // asked for by its frame, and read a new window's place otherwise than a later
  // request's.
  static constexpr int kPlacingAsks = 2;

  struct Seen {
    WindowBox box;
    bool enlarging = false;
    bool operator==(const Seen&) const = default;
  };

  WindowBox home_;
  WindowBox requested_;  // the place last asked for while it is first placed
  // Once the window has stood where it belongs, a move is the user's; before,
  // a place is the one the manager gave it as it took the window on.
  bool placed_ = false;
  int placing_asks_left_ = kPlacingAsks;
  int offset_x_ = 0;  // what to add to a place to ask for, for the window to land there
  int offset_y_ = 0;
  std::optional<Seen> asked_away_from_;  // the manager's change last asked back
  std::optional<WindowBox> moved_from_;  // where the last report moved it from, until the next one
};

}  // namespace deskcalc
