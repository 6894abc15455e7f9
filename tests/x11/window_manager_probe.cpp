#include "tests/x11/window_manager_probe.h"

#include "tests/x11/xlib.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <stdexcept>
#include <string>

#include "tests/x11/client_message.h"
#include "tests/x11/x_server.h"
#include "tests/x11/x_window.h"

namespace deskcalc::x11test {

void AwaitWindowManager(Display* display, const std::string& who, Framing framing, bool names_check_window) {
  const Window root = DefaultRootWindow(display);
  // It manages once the root names a check window that names itself. A manager
  // that frames nothing or has no EWMH may name none (xmonad's, wm2's, mwm's stock
  // ones do not): it manages once it redirects the root's children's requests to itself.
  const bool managed = WaitUntil(std::chrono::seconds(10), [&] {
    if (framing == Framing::None || !names_check_window) {
      XWindowAttributes attributes;
      return XGetWindowAttributes(display, root, &attributes) != 0 &&
             (attributes.all_event_masks & SubstructureRedirectMask) != 0;
    }
    const auto check = WindowProperty(display, root, "_NET_SUPPORTING_WM_CHECK");
    return check.has_value() && WindowProperty(display, *check, "_NET_SUPPORTING_WM_CHECK") == check;
  });
  if (!managed) throw std::runtime_error(who + " did not take the screen in time");
  // It names that window before its event loop runs, and drops the map requests
  // that come in between: the window stays unmapped for good. So ask again with a
  // window of ours until the manager frames it, or (one that frames nothing) gives
  // it its WM_STATE.
  Window probe = XCreateSimpleWindow(display, root, 0, 0, 10, 10, 0, 0, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  bool framed = false;
  while (!framed && std::chrono::steady_clock::now() < deadline) {
    XMapWindow(display, probe);
    XSync(display, False);
    framed = WaitUntil(std::chrono::milliseconds(50), [&] {
      const bool taken = framing == Framing::None ? !Property32(display, probe, "WM_STATE").empty()
                                                  : TopLevelOf(display, probe) != probe;
      return taken && Viewable(display, probe);
    });
  }
  XDestroyWindow(display, probe);
  XSync(display, False);
  if (!framed) throw std::runtime_error(who + " did not manage a window in time");
  // Its own settings from the desktop: put our colour back.
  XSetWindowBackground(display, root, kDesktopColour);
  XClearWindow(display, root);
  XSync(display, False);
}

bool WindowManagerCaughtUp(Display* display, std::chrono::milliseconds timeout) {
  // A window that asks for its frame's extents before it is mapped gets them as a
  // property: a question with a visible answer and no other effect.
  const Window root = DefaultRootWindow(display);
  const Window probe = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
  AskWindowManager(display, probe, "_NET_REQUEST_FRAME_EXTENTS", {});
  const bool answered =
      WaitUntil(timeout, [&] { return !Property32(display, probe, "_NET_FRAME_EXTENTS").empty(); });
  XDestroyWindow(display, probe);
  XSync(display, False);
  return answered;
}

bool WindowManagerMappedAfterAll(Display* display) {
  const Window probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 8, 8, 0, 0, 0);
  XWMHints hints{};
  hints.flags = InputHint;
  hints.input = False;
  XSetWMHints(display, probe, &hints);
  const unsigned long never = 0;  // _NET_WM_USER_TIME 0: not to be focused as it maps
  XChangeProperty(display, probe, XInternAtom(display, "_NET_WM_USER_TIME", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&never), 1);
  // A manager that has just taken a window down may drop a map request made
  // meanwhile (bspwm, after a dialog closes, now and then): asked again until it
  // maps the window, as at its start.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  bool mapped = false;
  while (!mapped && std::chrono::steady_clock::now() < deadline) {
    XMapWindow(display, probe);
    XSync(display, False);
    mapped = WaitUntil(std::chrono::milliseconds(500), [&] { return Viewable(display, probe); });
  }
  XDestroyWindow(display, probe);
  XSync(display, False);
  // And it has let go of the window again, where it lists its windows: input
  // that comes while it still takes the window down may meet a manager half way
  // through (bspwm then holds a click's grab until its next event).
  const Window root = DefaultRootWindow(display);
  const bool let_go = WaitUntil(std::chrono::seconds(5), [&] {
    const auto listed = Property32(display, root, "_NET_CLIENT_LIST");
    return std::find(listed.begin(), listed.end(), probe) == listed.end() &&
           WindowProperty(display, root, "_NET_ACTIVE_WINDOW") != probe;
  });
  // Which of the two it missed, for the failing test's log.
  if (!mapped || !let_go) {
    const auto listed = Property32(display, root, "_NET_CLIENT_LIST");
    std::cerr << "window manager probe: " << (mapped ? "mapped" : "never mapped") << "; "
              << (std::find(listed.begin(), listed.end(), probe) == listed.end() ? "not listed" : "still listed") << "; "
              << (WindowProperty(display, root, "_NET_ACTIVE_WINDOW") == probe ? "still active" : "not active") << "\n";
  }
  return mapped && let_go;
}

}  // namespace deskcalc::x11test
