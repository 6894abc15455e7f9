// The program's one event loop on XNextEvent: each event goes to the target that
// registered the window it is about. Events are read in batches of what the server
// has sent; of a run of reports in a batch about one window (its configuration, a
// property's change) only the last is handled, found in one pass over the batch.
// What the handlers draw or ask goes to the server in one write when the loop
// waits again (XNextEvent sends Xlib's buffer before it waits), not a write each.
// No timer: while nothing happens the program sleeps in the server connection. A
// nested run serves the message box, which must be answered before the operator
// key that showed it goes on.
#pragma once

#include <cstddef>
#include <functional>
#include <unordered_set>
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
  explicit EventLoop(const XConnection& x);
  ~EventLoop();
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  // From now on the events about `window` go to `target`, which must outlive the
  // registration; one target for each window.
  void Add(XWindowId window, EventTarget& target);
  void Remove(XWindowId window);

  // Handles events, one at a time, until `done` says so after one of them.
  void RunUntil(const std::function<bool()>& done);

  // Whether a later property change of `atom` on `window` already waits, read or
  // not yet read from the connection, so that this one is stale. Waits for nothing.
  [[nodiscard]] bool Queued(XWindowId window, XAtomId atom) const;
  // Whether an event `which` picks already waits, read or not yet read from the
  // connection. Waits for nothing; `which` must not call Xlib.
  [[nodiscard]] bool Queued(const std::function<bool(const XEvent&)>& which) const;

 private:
  // Sends what is buffered and waits for the next event, then takes every one
  // Xlib has read with it, up to a batch, and drops the reports a later one in the
  // batch makes stale.
  void ReadBatch();

  // What a later report of the same kind makes stale: an event's window, type and
  // what it tells of (a property, or a configured window and who told it).
  struct ReportKind {
    XWindowId about = 0;
    int type = 0;
    unsigned long what = 0;
    bool operator==(const ReportKind&) const = default;
  };
  struct ReportKindHash {
    std::size_t operator()(const ReportKind& k) const;
  };
  // The kind of report `event` is; false for an event no later one makes stale.
  static bool KindOf(const XEvent& event, ReportKind& kind);

  const XConnection& x_;
  std::vector<std::pair<XWindowId, EventTarget*>> targets_;
  std::vector<XEvent> batch_;  // read; those from next_ on not yet handled
  std::size_t next_ = 0;
  // Kept from batch to batch, so that reading one allocates nothing once they have grown.
  std::unordered_set<ReportKind, ReportKindHash> later_;
};

}  // namespace deskcalc
