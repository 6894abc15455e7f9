/*
 * Starts Xvfb, learns its display number through a pipe, then starts openbox on that display and
 * waits until it owns the window manager selection. The server must be up first, since its display
 * name goes into openbox's environment. Each starting step cleans up or hands its failure to the
 * constructor, which ends both processes.
 */
#include "bench/x_session.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "bench/child_process.h"
#include "bench/clock.h"

namespace deskcalc::bench {
namespace {

// Reads the display number Xvfb writes to the pipe once it accepts clients.
std::string ReadDisplayNumber(int fd) {
  std::string number;
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < deadline) {
    // Waiting in slices of 100 ms lets the loop check its deadline even when nothing is written.
    pollfd waiting{fd, POLLIN, 0};
    if (poll(&waiting, 1, 100) <= 0) continue;
    char c = 0;
    // A read of zero bytes means every write end is closed, as when Xvfb has exited, so waiting
    // longer is pointless.
    if (read(fd, &c, 1) != 1) break;
    if (c == '\n') return number;
    number.push_back(c);
  }
  throw std::runtime_error("Xvfb did not report its display");
}

}  // namespace

XSession::XSession(const std::string& log_dir) {
  StartServer(log_dir);
  try {
    StartWindowManager(log_dir);
  } catch (...) {
    // A constructor that throws gets no destructor call, so both processes are ended here.
    Stop(window_manager_, false);
    Stop(server_, false);
    throw;
  }
}

XSession::~XSession() {
  Stop(window_manager_, false);
  Stop(server_, false);
}

void XSession::StartServer(const std::string& log_dir) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  SpawnOptions server;
  server.argv = {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24",
                 "-nolisten", "tcp", "-noreset"};
  server.environment = EnvironmentWith({});
  server.output_path = log_dir + "/Xvfb.log";
  server.keep_fd = fds[1];
  server.own_group = false;
  try {
    server_ = Spawn(server);
  } catch (...) {
    close(fds[0]);
    close(fds[1]);
    throw;
  }
  // While this copy of the write end stayed open, the reader could not see the end of the pipe if
  // Xvfb died.
  close(fds[1]);
  try {
    display_name_ = ReadDisplayNumber(fds[0]);
    // Xvfb writes a bare number: "99" becomes ":99", the form XOpenDisplay takes.
    display_name_.insert(display_name_.begin(), ':');
  } catch (...) {
    close(fds[0]);
    Stop(server_, false);
    throw;
  }
  close(fds[0]);
}

void XSession::StartWindowManager(const std::string& log_dir) {
  SpawnOptions manager;
  manager.argv = {"openbox"};
  manager.environment = EnvironmentWith({{"DISPLAY", display_name_}});
  manager.output_path = log_dir + "/openbox.log";
  manager.own_group = false;
  window_manager_ = Spawn(manager);

  Display* display = XOpenDisplay(display_name_.c_str());
  if (display == nullptr) throw std::runtime_error("cannot open " + display_name_);
  // WM_S0 is the selection a window manager holds for screen 0. False creates the atom if openbox
  // has not done so yet.
  const Atom selection = XInternAtom(display, "WM_S0", False);
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
  bool managing = false;
  while (!managing && Clock::now() < deadline) {
    managing = XGetSelectionOwner(display, selection) != None;
    if (!managing) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Closed before the check, so the connection is released on failure too.
  XCloseDisplay(display);
  if (!managing) throw std::runtime_error("openbox did not take the screen");
  // openbox owns the selection a moment before it has set up the root window.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

}  // namespace deskcalc::bench
