// The window-manager rules (window/model/manager_rules.h) carried out on X for one
// top-level window: the window's and its frame's structure events and its
// _NET_WM_STATE read into the rules, and their requests made: the configure
// request, the size hints, the EWMH client messages, the focus. Both of the
// program's windows keep their place through one of these; nothing here names a
// manager or counts its answers.
#pragma once

#include <vector>

#include "window/x11/event_loop.h"
#include "window/model/manager_rules.h"
#include "window/model/window_box.h"
#include "window/x11/x_types.h"

namespace deskcalc {

class XConnection;

class ManagerContract final {
 public:
  // For `window`, made at `made` and not yet mapped; the frame's events go to
  // `target`, the window's own, which passes them back through See(). `user_place`:
  // the place is the user's (the calculator), not the program's (its message box).
  // The connection, the loop and the target must outlive this.
  ManagerContract(const XConnection& x, EventLoop& loop, EventTarget& target, XWindowId window, WindowBox made,
                  bool user_place);
  ~ManagerContract();
  ManagerContract(const ManagerContract&) = delete;
  ManagerContract& operator=(const ManagerContract&) = delete;

  // Takes in an event about the window or its frame; true when it was one of the
  // contract's (structure, the window's state).
  bool See(const XEvent& event);

  // The user's drag by the title strip, handed to the manager.
  void DragStarted() { Carry(rules_.Take(wm::DragStarted{})); }
  // The window follows the pointer itself.
  void DragTo(ScreenPoint to) { Carry(rules_.Take(wm::DraggedTo{to})); }
  // Another size and place: the size hints first, then the request.
  void Resize(const WindowBox& box) { Carry(rules_.Take(wm::Resized{box})); }
  // The window's message box closed at `time`, by the user.
  void BoxClosed(unsigned long time) { Carry(rules_.Take(wm::BoxClosed{time})); }

  // Where the window's own area stands now, as last reported, or as the server
  // answers when no report has told it since the last map or move.
  [[nodiscard]] ScreenPoint Where();
  // The window's one size, and its place as last moved.
  [[nodiscard]] WindowBox Home() const { return rules_.Home(); }
  [[nodiscard]] bool Mapped() const { return rules_.Mapped(); }

 private:
  void Carry(const std::vector<wm::Request>& requests);
  void Reparented(XWindowId parent, int x, int y);
  void ReadState();
  // Whether the manager has let the window go (WM_STATE gone or withdrawn).
  [[nodiscard]] bool Withdrawn() const;

  const XConnection& x_;
  EventLoop& loop_;
  EventTarget& target_;
  XWindowId window_;
  bool user_place_;
  ManagerRules rules_;
  XWindowId frame_ = 0;  // the manager's frame the window was reparented into
};

}  // namespace deskcalc
