#include "window/x11/event_loop.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

#include <X11/Xlib.h>

#include "window/x11/x_connection.h"

namespace deskcalc {

namespace {

// The most events read at once: a flood of them costs memory by the batch, not by
// the flood.
constexpr int kMostInBatch = 4096;

// What a later report of the same kind replaces: a window's configuration as told
// to one window, by the server or by the manager (the two tell places in different
// coordinates); a property's change.
struct ReportKind {
  Window about = None;
  int type = 0;
  std::uintptr_t what = 0;  // the property, or the configured window with who told it
  bool operator==(const ReportKind&) const = default;
};

struct ReportKindHash {
  std::size_t operator()(const ReportKind& k) const {
    return std::hash<std::uintptr_t>{}(k.about) * 31u + std::hash<std::uintptr_t>{}(k.what) * 7u +
           static_cast<std::size_t>(k.type);
  }
};

// Nothing for an event no later one makes stale.
bool KindOf(const XEvent& event, ReportKind& kind) {
  switch (event.type) {
    case ConfigureNotify:
      kind = {event.xany.window, ConfigureNotify,
              (static_cast<std::uintptr_t>(event.xconfigure.window) << 1) | (event.xconfigure.send_event != 0 ? 1u : 0u)};
      return true;
    case PropertyNotify:
      kind = {event.xany.window, PropertyNotify, static_cast<std::uintptr_t>(event.xproperty.atom)};
      return true;
    default:
      return false;
  }
}

}  // namespace

EventLoop::EventLoop(const XConnection& x) : x_(x) {}

EventLoop::~EventLoop() = default;

void EventLoop::Add(XWindowId window, EventTarget& target) {
  Remove(window);
  targets_.emplace_back(window, &target);
}

void EventLoop::Remove(XWindowId window) {
  std::erase_if(targets_, [window](const auto& entry) { return entry.first == window; });
}

void EventLoop::ReadBatch() {
  Display* display = x_.Dpy();
  XEvent first{};
  XNextEvent(display, &first);
  // What the connection read with it; nothing more is read from the socket for
  // the batch (a click is one event, and costs no further read).
  const int more = std::min(XEventsQueued(display, QueuedAlready), kMostInBatch - 1);
  if (more == 0) {
    batch_.push_back(first);
    return;
  }
  std::vector<XEvent> read(static_cast<std::size_t>(more) + 1);
  read.front() = first;
  for (int i = 1; i <= more; ++i) XNextEvent(display, &read[static_cast<std::size_t>(i)]);
  // From the last back: of a run of reports, the last one tells all.
  std::unordered_set<ReportKind, ReportKindHash> later;
  std::vector<bool> stale(read.size(), false);
  for (std::size_t i = read.size(); i-- > 0;) {
    ReportKind kind;
    if (KindOf(read[i], kind)) stale[i] = !later.insert(kind).second;
  }
  for (std::size_t i = 0; i < read.size(); ++i) {
    if (!stale[i]) batch_.push_back(read[i]);
  }
}

void EventLoop::RunUntil(const std::function<bool()>& done) {
  while (!done()) {
    if (batch_.empty()) ReadBatch();
    const XEvent event = batch_.front();
    batch_.pop_front();
    const auto at = std::find_if(targets_.begin(), targets_.end(),
                                 [&](const auto& entry) { return entry.first == event.xany.window; });
    if (at != targets_.end()) at->second->Handle(event);
  }
}

bool EventLoop::Queued(XWindowId window, XAtomId atom) const {
  const auto same = [&](const XEvent& e) {
    return e.type == PropertyNotify && e.xany.window == window && e.xproperty.atom == atom;
  };
  if (std::any_of(batch_.begin(), batch_.end(), same)) return true;
  Display* display = x_.Dpy();
  if (XEventsQueued(display, QueuedAfterReading) == 0) return false;
  struct Look {
    XWindowId window;
    XAtomId atom;
    bool found;
  } look{window, atom, false};
  // Looks through the connection's queue without taking anything out of it.
  const auto matches = [](Display*, XEvent* e, XPointer arg) -> Bool {
    auto& l = *reinterpret_cast<Look*>(arg);
    l.found = l.found || (e->type == PropertyNotify && e->xany.window == l.window && e->xproperty.atom == l.atom);
    return False;
  };
  XEvent unused{};
  XCheckIfEvent(display, &unused, matches, reinterpret_cast<XPointer>(&look));
  return look.found;
}

}  // namespace deskcalc
