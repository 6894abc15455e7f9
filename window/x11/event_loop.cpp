#include "window/x11/event_loop.h"

#include <algorithm>

#include <X11/Xlib.h>

#include "window/x11/x_connection.h"

namespace deskcalc {

namespace {

// The most events read at once: a flood of them costs memory by the batch, not by
// the flood.
constexpr int kMostInBatch = 4096;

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

std::size_t EventLoop::ReportKindHash::operator()(const ReportKind& k) const {
  return std::hash<unsigned long>{}(k.about) * 31u + std::hash<unsigned long>{}(k.what) * 7u +
         static_cast<std::size_t>(k.type);
}

// A configuration as told to one window, by the server or by the manager (the two
// tell places in different coordinates), or a property's change; nothing for an
// event no later one makes stale.
bool EventLoop::KindOf(const XEvent& event, ReportKind& kind) {
  switch (event.type) {
    case ConfigureNotify:
      kind = {event.xany.window, ConfigureNotify,
              (static_cast<unsigned long>(event.xconfigure.window) << 1) | (event.xconfigure.send_event != 0 ? 1u : 0u)};
      return true;
    case PropertyNotify:
      kind = {event.xany.window, PropertyNotify, static_cast<unsigned long>(event.xproperty.atom)};
      return true;
    default:
      return false;
  }
}

void EventLoop::ReadBatch() {
  Display* display = x_.Dpy();
  next_ = 0;
  batch_.resize(1);
  // XNextEvent sends what the handlers left in Xlib's buffer, then waits; Xlib reads
  // whatever else the server has sent by then along with the first event.
  XNextEvent(display, &batch_.front());
  const int more = std::min(XEventsQueued(display, QueuedAlready), kMostInBatch - 1);
  if (more == 0) return;
  batch_.resize(static_cast<std::size_t>(more) + 1);
  for (int i = 1; i <= more; ++i) XNextEvent(display, &batch_[static_cast<std::size_t>(i)]);
  // From the last back: of a run of reports, the last one tells all. A stale one
  // is marked with type 0, which no event has (the core's start at 2).
  later_.clear();
  for (std::size_t i = batch_.size(); i-- > 0;) {
    ReportKind kind;
    if (KindOf(batch_[i], kind) && !later_.insert(kind).second) batch_[i].type = 0;
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < batch_.size(); ++i) {
    if (batch_[i].type != 0) batch_[kept++] = batch_[i];
  }
  batch_.resize(kept);
}

void EventLoop::RunUntil(const std::function<bool()>& done) {
  while (!done()) {
    if (next_ == batch_.size()) ReadBatch();
    // A copy: a handler may run a nested loop, which reads the next batch over this one.
    const XEvent event = batch_[next_++];
    const auto at = std::find_if(targets_.begin(), targets_.end(),
                                 [&](const auto& entry) { return entry.first == event.xany.window; });
    if (at != targets_.end()) at->second->Handle(event);
  }
}

bool EventLoop::Queued(XWindowId window, XAtomId atom) const {
  return Queued([&](const XEvent& e) {
    return e.type == PropertyNotify && e.xany.window == window && e.xproperty.atom == atom;
  });
}

bool EventLoop::Queued(const std::function<bool(const XEvent&)>& which) const {
  if (std::any_of(batch_.begin() + static_cast<std::ptrdiff_t>(next_), batch_.end(), which)) return true;
  Display* display = x_.Dpy();
  if (XEventsQueued(display, QueuedAfterReading) == 0) return false;
  struct Look {
    const std::function<bool(const XEvent&)>& which;
    bool found;
  } look{which, false};
  // Looks through the connection's queue without taking anything out of it.
  const auto matches = [](Display*, XEvent* e, XPointer arg) -> Bool {
    auto& l = *reinterpret_cast<Look*>(arg);
    l.found = l.found || l.which(*e);
    return False;
  };
  XEvent unused{};
  XCheckIfEvent(display, &unused, matches, reinterpret_cast<XPointer>(&look));
  return look.found;
}

}  // namespace deskcalc
