// The program's one event loop on XNextEvent: each event goes to the target that
// registered the window it is about; of a run of reports about one window (its
// configuration, a property's change), only the last. No timer: while nothing happens the program
// sleeps in the server connection. A nested run serves the message box, which
// must be answered before the operator key that showed it goes on.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "window/x11/x_types.h"

namespace deskcalc {

class XConnection;

class EventTarget {
 public:
  virtual ~EventTarget() = default;
  virtual void Handle(const XEvent& event) = 0;
};

class EventLoop final {
 public:
  // The connection must outlive the loop.
  explicit EventLoop(const XConnection& x) : x_(x) {}

  // From now on the events about `window` go to `target`, which must outlive the
  // registration; one target for each window.
  void Add(XWindowId window, EventTarget& target);
  void Remove(XWindowId window);

  // Handles events, one at a time, until `done` says so after one of them.
  void RunUntil(const std::function<bool()>& done);

  // Whether a later event of `type` about `window` already waits, so that this one
  // is stale: for a property change, of the same property `atom`. Reads what the
  // server has sent so far; waits for nothing.
  [[nodiscard]] bool Queued(XWindowId window, int type, XAtomId atom = 0) const;

 private:
  const XConnection& x_;
  std::vector<std::pair<XWindowId, EventTarget*>> targets_;
};

}  // namespace deskcalc
