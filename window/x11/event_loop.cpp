#include "window/x11/event_loop.h"

#include <algorithm>

#include <X11/Xlib.h>

#include "window/x11/x_connection.h"

namespace deskcalc {

namespace {

struct Wanted {
  Window window = None;
  int type = 0;
  ::Atom atom = None;
  // For a ConfigureNotify: the window it is of, and whether the manager sent it
  // (its place on the root) or the server (its place in the parent).
  Window configured = None;
  bool synthetic = false;
  bool found = false;
};

// Looks through the queue without taking anything out of it.
Bool Matches(Display*, XEvent* event, XPointer arg) {
  auto& wanted = *reinterpret_cast<Wanted*>(arg);
  if (event->type != wanted.type || event->xany.window != wanted.window) return False;
  switch (wanted.type) {
    case PropertyNotify:
      wanted.found = wanted.found || event->xproperty.atom == wanted.atom;
      break;
    case ConfigureNotify:
      wanted.found = wanted.found || (wanted.configured == None ||
                                      (event->xconfigure.window == wanted.configured &&
                                       (event->xconfigure.send_event != 0) == wanted.synthetic));
      break;
    default:
      wanted.found = true;
      break;
  }
  return False;
}

bool Later(Display* display, Wanted wanted) {
  if (XEventsQueued(display, QueuedAlready) == 0) return false;
  XEvent unused{};
  XCheckIfEvent(display, &unused, Matches, reinterpret_cast<XPointer>(&wanted));
  return wanted.found;
}

// A report that a later one of the same kind already waiting makes stale: a
// window's configuration, a property's change.
bool Stale(Display* display, const XEvent& event) {
  switch (event.type) {
    case ConfigureNotify:
      return Later(display, {event.xany.window, ConfigureNotify, None, event.xconfigure.window,
                             event.xconfigure.send_event != 0, false});
    case PropertyNotify:
      return Later(display, {event.xany.window, PropertyNotify, event.xproperty.atom, None, false, false});
    default:
      return false;
  }
}

}  // namespace

void EventLoop::Add(XWindowId window, EventTarget& target) {
  Remove(window);
  targets_.emplace_back(window, &target);
}

void EventLoop::Remove(XWindowId window) {
  std::erase_if(targets_, [window](const auto& entry) { return entry.first == window; });
}

void EventLoop::RunUntil(const std::function<bool()>& done) {
  while (!done()) {
    XEvent event{};
    XNextEvent(x_.Dpy(), &event);
    // Of a run of reports, the last one tells all.
    if (Stale(x_.Dpy(), event)) continue;
    const auto at = std::find_if(targets_.begin(), targets_.end(),
                                 [&](const auto& entry) { return entry.first == event.xany.window; });
    if (at != targets_.end()) at->second->Handle(event);
  }
}

bool EventLoop::Queued(XWindowId window, int type, XAtomId atom) const {
  Display* display = x_.Dpy();
  if (XEventsQueued(display, QueuedAfterReading) == 0) return false;
  return Later(display, {window, type, atom, None, false, false});
}

}  // namespace deskcalc
