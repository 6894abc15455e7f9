// Starts one desktop for a test, a benchmark or a screenshot: a private X server
// (Xvfb) with one window manager, or a Wayland compositor with its XWayland, each
// with its stock settings in a fresh home of its own (none of this user's, nothing
// else of the machine's), and ends it with the session. Which desktops there are
// and what sets them apart is desktop_list.h's.
#pragma once

#include "tests/x11/xlib.h"

#include <memory>
#include <string>
#include <vector>

#include "tests/x11/child_process.h"
#include "tests/x11/desktop_list.h"
#include "tests/x11/fresh_home.h"
#include "tests/x11/x_server.h"

namespace deskcalc::x11test {

class DesktopSession final {
 public:
  // Starts the desktop on a screen of `screen`, its logs in `log_dir` (which
  // becomes its home), and returns once its window manager manages the screen.
  // Its processes run in `group`: the caller's own lets Ctrl+C on the terminal
  // end them too. Throws std::runtime_error when it does not come up.
  DesktopSession(Desktop desktop, const std::string& log_dir, ScreenSize screen = {},
                 ProcessGroup group = ProcessGroup::Own);
  ~DesktopSession();
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;

  [[nodiscard]] XServer& Server() { return *server_; }
  [[nodiscard]] const XServer& Server() const { return *server_; }

  // The window manager dies at once, as by a crash or kill -9, leaving its traces
  // on the root (the server gives its windows' clients back to the root).
  void KillManager();

 private:
  // Starts the manager with the home's environment and `more` on top.
  void StartManager(std::vector<std::string> argv, const Environment& more, const std::string& who);
  void StartMutterWayland(ScreenSize screen);

  Desktop desktop_;
  std::string log_dir_;
  ProcessGroup group_;
  FreshHome home_;
  // Ended in the reverse order: the manager, the X server, then the compositor
  // that runs it (it ends after its X server's last connection).
  std::unique_ptr<Child> compositor_;
  std::unique_ptr<XServer> server_;
  std::unique_ptr<Child> manager_;
};

}  // namespace deskcalc::x11test
