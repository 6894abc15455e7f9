/*
 * Passes X events one by one to the target registered for their window until the caller's
 * condition holds, and can tell whether a certain event is already waiting. Events for
 * unregistered windows are taken off the queue and dropped.
 */
#include "window/event_loop.h"

#include <algorithm>

#include <X11/Xlib.h>

#include "window/x_connection.h"

namespace deskcalc {

namespace {

struct Wanted {
  Window window = None;
  int type = 0;
  ::Atom atom = None;
  bool found = false;
};

// Looks through the queue without taking anything out of it.
Bool Matches(Display*, XEvent* event, XPointer arg) {
  auto& wanted = *reinterpret_cast<Wanted*>(arg);
  if (event->type == wanted.type && event->xany.window == wanted.window &&
      (wanted.type != PropertyNotify || event->xproperty.atom == wanted.atom)) {
    wanted.found = true;
  }
  // False even on a match: XCheckIfEvent then removes nothing, and the answer travels back in
  // `found`.
  return False;
}

}  // namespace

void EventLoop::Add(XWindowId window, EventTarget& target) {
  // Keeps one entry per window, so adding it again replaces its target.
  Remove(window);
  targets_.emplace_back(window, &target);
}

void EventLoop::Remove(XWindowId window) {
  std::erase_if(targets_, [window](const auto& entry) { return entry.first == window; });
}

void EventLoop::RunUntil(const std::function<bool()>& done) {
  // Tested only between events: XNextEvent blocks, so a condition met without an event goes
  // unnoticed until the next one arrives.
  while (!done()) {
    XEvent event{};
    XNextEvent(x_.Dpy(), &event);
    const auto at = std::find_if(targets_.begin(), targets_.end(),
                                 [&](const auto& entry) { return entry.first == event.xany.window; });
    if (at != targets_.end()) at->second->Handle(event);
  }
}

bool EventLoop::Queued(XWindowId window, int type, XAtomId atom) const {
  Display* display = x_.Dpy();
  if (XEventsQueued(display, QueuedAfterReading) == 0) return false;
  Wanted wanted{window, type, atom, false};
  XEvent unused{};
  XCheckIfEvent(display, &unused, Matches, reinterpret_cast<XPointer>(&wanted));
  return wanted.found;
}

}  // namespace deskcalc
