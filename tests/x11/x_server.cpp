#include "tests/x11/x_server.h"

#include "tests/x11/xlib.h"
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "tests/x11/x_window.h"

namespace deskcalc::x11test {
namespace {

// Errors from windows that vanish between two requests are expected while programs
// start and end; every query checks its own result instead.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// Reads the display number Xvfb writes to its -displayfd pipe once it accepts clients.
std::string ReadDisplayNumber(int fd, std::chrono::milliseconds timeout) {
  std::string text;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (text.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) throw std::runtime_error("Xvfb did not report its display in time");
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[32];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) throw std::runtime_error("Xvfb ended before it reported its display");
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text.substr(0, text.find('\n'));
}

}  // namespace

XServer::XServer(WindowManager wm, const std::string& log_dir, ScreenSize screen, ProcessGroup group)
    : log_dir_(log_dir), screen_(screen), group_(group) {
  XSetErrorHandler(IgnoreXError);
  StartServer();
  switch (wm) {
    case WindowManager::NoManager:
      break;
    case WindowManager::Openbox:
      StartOpenbox();
      break;
  }
}

XServer::XServer(const Existing& existing, const std::string& log_dir, ScreenSize screen)
    : log_dir_(log_dir), screen_(screen), group_(ProcessGroup::Own), name_(existing.name) {
  XSetErrorHandler(IgnoreXError);
  display_ = XOpenDisplay(name_.c_str());
  if (display_ == nullptr) throw std::runtime_error("cannot open display " + name_);
}

XServer::~XServer() {
  if (display_ != nullptr) XCloseDisplay(display_);
  window_manager_.reset();
  server_.reset();
}

void XServer::StartServer() {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) throw std::runtime_error("pipe failed");
  const std::string screen = std::to_string(screen_.width) + "x" + std::to_string(screen_.height) + "x24";
  try {
    server_ = std::make_unique<Child>(ChildOptions{
        .argv = {"Xvfb", "-displayfd", std::to_string(pipe_fds[1]), "-screen", "0", screen, "-dpi", "96",
                 "-nolisten", "tcp", "-noreset"},
        .environment = {},
        .log_path = log_dir_ + "/xvfb.log",
        .keep_fd = pipe_fds[1],
        .group = group_});
    close(pipe_fds[1]);
    name_ = ":" + ReadDisplayNumber(pipe_fds[0], std::chrono::seconds(10));
  } catch (...) {
    close(pipe_fds[0]);
    throw;
  }
  close(pipe_fds[0]);
  display_ = XOpenDisplay(name_.c_str());
  if (display_ == nullptr) throw std::runtime_error("cannot open display " + name_);
  XSetWindowBackground(display_, Root(), kDesktopColour);
  XClearWindow(display_, Root());
  XSync(display_, False);
}

void XServer::StartOpenbox() {
  // An empty config home: openbox reads the system's rc.xml, whatever this user has.
  window_manager_ = std::make_unique<Child>(ChildOptions{
      .argv = {"openbox", "--sm-disable"},
      .environment = {{"DISPLAY", name_}, {"XDG_CONFIG_HOME", log_dir_}, {"HOME", log_dir_}},
      .log_path = log_dir_ + "/openbox.log",
      .keep_fd = -1,
      .group = group_});
  AwaitWindowManager(display_, "openbox");
}

void XServer::LoadResources(const std::string& text) {
  XChangeProperty(display_, Root(), XInternAtom(display_, "RESOURCE_MANAGER", False), XA_STRING, 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(text.data()),
                  static_cast<int>(text.size()));
  XSync(display_, False);
}

void AwaitWindowManager(Display* display, const std::string& who, Framing framing) {
  const Window root = DefaultRootWindow(display);
  // It manages once the root names a check window that names itself. A manager that
  // frames nothing may name none (xmonad's stock one does not): it manages once it
  // redirects the root's children's requests to itself.
  const bool managed = WaitUntil(std::chrono::seconds(10), [&] {
    if (framing == Framing::None) {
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
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = probe;
  request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
  request.xclient.format = 32;
  XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
  XSync(display, False);
  const bool answered =
      WaitUntil(timeout, [&] { return !Property32(display, probe, "_NET_FRAME_EXTENTS").empty(); });
  XDestroyWindow(display, probe);
  XSync(display, False);
  return answered;
}

}  // namespace deskcalc::x11test
