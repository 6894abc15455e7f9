#include "tests/x11/server_changes.h"

#include "tests/x11/xlib.h"
#include <poll.h>

#include <algorithm>
#include <stdexcept>

namespace deskcalc::x11test {
namespace {

struct Ours {
  Window root;
  int damage_event;
};

// A report this watch asked for: the root's damage, or an event about the root.
int IsOurs(Display*, XEvent* event, XPointer arg) {
  const auto* ours = reinterpret_cast<const Ours*>(arg);
  if (event->type == ours->damage_event) {
    return reinterpret_cast<const XDamageNotifyEvent*>(event)->drawable == ours->root ? 1 : 0;
  }
  switch (event->type) {
    case ConfigureNotify:
    case MapNotify:
    case UnmapNotify:
    case CreateNotify:
    case DestroyNotify:
    case ReparentNotify:
      return event->xany.window == ours->root ? 1 : 0;  // the `event` window: the root
    case PropertyNotify:
      return event->xproperty.window == ours->root ? 1 : 0;
    default:
      return 0;
  }
}

}  // namespace

ServerChanges::ServerChanges(Display* display) : display_(display), root_(DefaultRootWindow(display)) {
  int error_base = 0;
  if (!XDamageQueryExtension(display_, &damage_event_, &error_base)) {
    throw std::runtime_error("the X server has no DAMAGE extension");
  }
  damage_event_ += XDamageNotify;
  damage_ = XDamageCreate(display_, root_, XDamageReportNonEmpty);
  XSelectInput(display_, root_, SubstructureNotifyMask | PropertyChangeMask);
  XSync(display_, False);
}

// The damage and the selection end with the connection: the watch may outlive it
// (a test whose X server goes away under the program).
ServerChanges::~ServerChanges() = default;

bool ServerChanges::TakeReports() {
  Ours ours{root_, damage_event_};
  bool any = false;
  for (XEvent event; XCheckIfEvent(display_, &event, IsOurs, reinterpret_cast<XPointer>(&ours));) any = true;
  // The root's damage reports once it goes from none to some: emptied, the next
  // drawing reports again. Emptied whether or not its report was taken here (a
  // test that reads events of its own may have taken it).
  XDamageSubtract(display_, damage_, kXNone, kXNone);
  XFlush(display_);
  return any;
}

bool ServerChanges::WaitUntil(std::chrono::milliseconds timeout, const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  TakeReports();
  while (true) {
    if (condition()) return true;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    // A report read off the connection while the condition was checked asks for
    // another check at once; else the next report, or the quiet recheck.
    if (!TakeReports()) {
      pollfd connection{ConnectionNumber(display_), POLLIN, 0};
      poll(&connection, 1, static_cast<int>(std::min(left, kQuietRecheck).count()));
      XEventsQueued(display_, QueuedAfterReading);
      TakeReports();
    }
  }
}

}  // namespace deskcalc::x11test
