// The window's side of the window-manager rules (ICCCM, EWMH) for one top-level
// window, the calculator or its message box: which reports tell where the window
// stands, and which requests it makes, each for a reason its user would name. It
// takes plain events and answers with requests; the window system's side reads the
// events from the server and carries the requests out.
//
// A place counts only when the server or the manager reported it: the manager's
// own (synthetic) ConfigureNotify on the root while a manager runs and on the
// screen, the server's for a window on the root, or the server's inside a frame
// whose own place the server reported. A move is the user's, whatever made it,
// and stands, but for the one an enlarging state makes (told before or after the
// state). A change of size or an enlarging state is taken back once, and so is a
// place the user gave (the calculator's) that the manager left as it mapped the
// window: a manager that insists wins at its first refusal. A place the server
// tells, asked as the window maps, that has changed since the map (its report
// still to be read) is a move. A place the program gave (the message box's) is
// the manager's to change as it maps the window.
#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "window/model/window_box.h"

namespace deskcalc {

namespace wm {

// The window's own ConfigureNotify: `synthetic` when a client sent it, the
// manager's report of the place on the root, else the server's, the place in the
// parent. Any client can send one: a synthetic report counts only while a
// manager runs (ICCCM), `no_manager` when none does, and never when it would put
// the window wholly off the screen of size `screen_w` x `screen_h`.
struct Configured {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  int border = 0;
  bool synthetic = false;
  bool no_manager = false;
  int screen_w = 0;  // 0: the screen's size unknown, no report taken as off it
  int screen_h = 0;
};
// The server's ConfigureNotify of the frame the window was reparented into.
struct FrameConfigured {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  int border = 0;
};
// Reparented, at (x, y) of the new parent: the root, or a manager's frame that
// stands on the root itself (`frame_on_root`) or inside another of its windows.
struct Reparented {
  bool to_root = false;
  int x = 0;
  int y = 0;
  bool frame_on_root = false;
};
struct Mapped {};
struct Unmapped {};
// The window's _NET_WM_STATE as the manager has just changed it: its items, and
// what they say.
struct StateRead {
  std::vector<unsigned long> items;
  bool skips = false;      // both the no-task-bar and the no-pager states are in
  bool enlarging = false;  // a maximised or full-screen state is in
};
// The user began a drag by the title strip, which the manager carries out.
struct DragStarted {};
// The window follows the pointer itself (no manager moves it): its own area's
// corner to `to`.
struct DraggedTo {
  ScreenPoint to;
};
// The window is to have another size and place: a new scale, or a screen change
// that left it out of reach.
struct Resized {
  WindowBox box;
};
// Where the window is needed now (the message box is placed over it).
struct PlaceNeeded {};
// The manager has taken the window back to the withdrawn state (ICCCM): its
// WM_STATE gone or withdrawn.
struct Withdrawn {};
// What the server answered when asked where the window is (as the window maps
// with no report of where the manager put it, or when the place is needed).
// `changed_since`: the server's answer is newer than the events read so far, a
// report of a change to the window or its frame still to be read (another
// program moved it before the program had read its map).
struct PlaceRead {
  ScreenPoint at;
  bool changed_since = false;
};
// The window's message box closed by the user's action at `time`: the focus
// comes back to the window.
struct BoxClosed {
  unsigned long time = 0;
};

using Event = std::variant<Configured, FrameConfigured, Reparented, Mapped, Unmapped, Withdrawn, StateRead,
                           DragStarted, DraggedTo, Resized, PlaceNeeded, PlaceRead, BoxClosed>;

enum class Ask {
  Configure,     // the window's own area at `box` (static gravity)
  SizeHints,     // the size hints: one size, `box`'s, at `box`'s place
  DropStates,    // the maximised and full-screen states removed
  SkipStates,    // the no-task-bar and no-pager states added (EWMH client message)
  QueryPlace,    // ask the server where the window is now
  TakeFocus,     // the keyboard focus to the window, at `time`
  Withdraw,      // the window withdrawn (ICCCM), to be mapped again once the manager has let it go
  Map,           // the window mapped again, its states for the manager set before
};

struct Request {
  Ask ask = Ask::Configure;
  WindowBox box{};
  unsigned long time = 0;
  int border = 0;  // for Configure: the window's border, outside its own area
  bool operator==(const Request&) const = default;
};

}  // namespace wm

class ManagerRules final {
 public:
  // The window made at `made`, its one size and the place it asks for, not yet
  // mapped; `user_place` when the user gave that place, not the program.
  ManagerRules(WindowBox made, bool user_place);

  [[nodiscard]] std::vector<wm::Request> Take(const wm::Event& event);

  // Where the window belongs: its size, and its place as last moved.
  [[nodiscard]] WindowBox Home() const { return home_; }
  // Where the window's own area stands as last reported; nothing when no report
  // since the last map, drag or reparenting tells it.
  [[nodiscard]] std::optional<ScreenPoint> ReportedAt() const { return fresh_ ? at_ : std::nullopt; }
  [[nodiscard]] bool Mapped() const { return mapped_; }

 private:
  // Takes in the report; false when it shows a request carried out with a border
  // the window did not have when it asked, which is asked again instead.
  bool Place(const wm::Configured& c, std::vector<wm::Request>& out);
  void Configure(const WindowBox& box, std::vector<wm::Request>& out);
  // The requests the window's state calls for now; `state_only` after a change of
  // _NET_WM_STATE with no report of the window's place and size.
  void Weigh(std::vector<wm::Request>& out, bool state_only);
  void WeighSkip(std::vector<wm::Request>& out);
  // Whose the move told just before an enlarging state was, once the window moves.
  void SettleStateMove();

  WindowBox home_;
  bool user_place_;
  std::optional<ScreenPoint> at_;  // the own area's corner on the root, when known
  bool fresh_ = false;             // at_ reported since the last map, drag or reparenting
  struct Size {
    int w = 0;
    int h = 0;
    bool operator==(const Size&) const = default;
  };
  Size size_;
  Size frame_size_;  // as the frame's last report gave it
  int border_ = 0;  // the window's own, as the server reports it
  bool mapped_ = false;
  bool placing_ = false;  // mapped with no report of where: the server is asked
  bool in_frame_ = false;
  bool frame_on_root_ = false;
  std::optional<ScreenPoint> offset_;    // the own area's corner inside the frame
  std::optional<ScreenPoint> frame_at_;  // the frame's inside corner on the root
  std::vector<unsigned long> state_;     // _NET_WM_STATE as last read
  bool skips_ = true;
  bool enlarging_ = false;
  // Each change the window asked back for, so that it asks once for each.
  std::optional<std::vector<unsigned long>> skip_asked_for_;
  std::optional<std::vector<unsigned long>> drop_asked_for_;
  struct Seen {
    std::optional<ScreenPoint> at;
    Size size;
    bool operator==(const Seen&) const = default;
  };
  std::optional<Seen> asked_away_from_;
  bool asked_back_ = false;          // its size asked back, not had since
  bool claimed_other_size_ = false;  // the last report, the manager's, claims a size the server did not give
  // The window's last request of its place (its creation's, at first), until the
  // server reports it carried out: its own area, and its border then.
  struct Asked {
    WindowBox own;
    int border = 0;
  };
  std::optional<Asked> asked_;
  // An enlarging state came, or the map of a window at the user's place: the place
  // the manager gives after it is asked back.
  bool back_after_state_ = false;
  // Asked for another size: its first reports at that size may still stand where
  // the window stood before (`resized_from_`, when a report told it).
  bool resizing_ = false;
  std::optional<ScreenPoint> resized_from_;
  // The size before the last new size asked for, until the window has that one. A
  // manager may read the size hints only as the window leaves the withdrawn state
  // (ICCCM leaves watching them later to it): one that answers both requests for
  // the new size with this old one has the window withdrawn and mapped again, once.
  std::optional<Size> old_size_;
  bool withdrawing_ = false;
  // Where the window belonged before the move last taken as the user's, while no
  // report of another place nor of its state has come since.
  std::optional<ScreenPoint> before_move_;
  // A manager sets an enlarging state and moves the window for it as one action,
  // and the server may tell the two in either order. With the state come just
  // after a move, the window still there: the place before that move. Should the
  // manager next move the window back there, as it does when it ends the state,
  // the move was the state's; should it move the window anywhere else, as the
  // state's own place, the move was the user's.
  std::optional<ScreenPoint> before_state_move_;
};

}  // namespace deskcalc
