/*
 * Finds the moment a new client window can be seen by following X events on the root window. Note
 * collects the windows reparented into frames, ViewableClient asks the server which of them is
 * viewable, and WaitMapped repeats both until its deadline. Arm must come before each launch, so
 * that windows of an earlier one are forgotten.
 */
#include "bench/map_watch.h"

#include <poll.h>

#include <algorithm>

namespace deskcalc::bench {

bool WaitForInput(Display* display, int ms) {
  // Xlib may already hold events it has read, which poll cannot see. XPending is asked again after
  // poll because the bytes may be a reply, not an event.
  if (XPending(display) > 0) return true;
  pollfd waiting{ConnectionNumber(display), POLLIN, 0};
  return poll(&waiting, 1, ms) > 0 && XPending(display) > 0;
}

MapWatch::MapWatch(Display* display) : display_(display), root_(DefaultRootWindow(display)) {
  XSelectInput(display_, root_, SubstructureNotifyMask);
  XSync(display_, False);
}

void MapWatch::Arm() {
  framed_.clear();
  XSync(display_, False);
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
  }
}

void MapWatch::Note(const XEvent& event) {
  switch (event.type) {
    case CreateNotify:
      // Also hear the client's own MapNotify, which goes to its frame, not the root.
      if (event.xcreatewindow.parent == root_ && !event.xcreatewindow.override_redirect) {
        XSelectInput(display_, event.xcreatewindow.window, StructureNotifyMask);
      }
      break;
    case ReparentNotify:
      // The root and client selections can both report one reparenting, hence the search for
      // duplicates.
      if (event.xreparent.parent != root_ &&
          std::find(framed_.begin(), framed_.end(), event.xreparent.window) == framed_.end()) {
        framed_.push_back(event.xreparent.window);
      }
      break;
    default:
      break;
  }
}

std::optional<Window> MapWatch::ViewableClient() const {
  for (const Window client : framed_) {
    XWindowAttributes attributes;
    // IsViewable needs every ancestor mapped too, so the client's state alone covers its frame.
    if (XGetWindowAttributes(display_, client, &attributes) != 0 &&
        attributes.map_state == IsViewable) {
      return client;
    }
  }
  return std::nullopt;
}

std::optional<MappedWindow> MapWatch::WaitMapped(Clock::time_point deadline) {
  while (Clock::now() < deadline) {
    if (!WaitForInput(display_, 2)) {
      // A map whose event came before the bench listened to that window.
      if (const auto client = ViewableClient()) return MappedWindow{*client, Clock::now()};
      continue;
    }
    XEvent event;
    XNextEvent(display_, &event);
    // Read before the server is queried, so that round trip does not lengthen the measured time.
    const Clock::time_point at = Clock::now();
    Note(event);
    if (event.type == MapNotify || event.type == ReparentNotify) {
      if (const auto client = ViewableClient()) return MappedWindow{*client, at};
    }
  }
  return std::nullopt;
}

void MapWatch::WaitGone(Window client, Clock::time_point deadline) {
  while (Clock::now() < deadline) {
    XWindowAttributes attributes;
    // A vanished window makes the request fail, which needs an X error handler that returns:
    // Xlib's default one exits.
    if (XGetWindowAttributes(display_, client, &attributes) == 0 ||
        attributes.map_state != IsViewable) {
      return;
    }
    WaitForInput(display_, 5);
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
    }
  }
}

}  // namespace deskcalc::bench
