// The desktops the calculator is tried under: an X server with one window manager,
// or a Wayland compositor with its XWayland, each started with its stock settings
// (none of this user's) and ended with the session; and what each one's user
// presses to maximise a window or to make it full-screen.
#pragma once

#include "tests/x11/xlib.h"

#include <memory>
#include <string>
#include <vector>

#include "tests/x11/child_process.h"
#include "tests/x11/icewm.h"
#include "tests/x11/x_server.h"

namespace deskcalc::x11test {

enum class Desktop {
  NoManager,      // nothing but the X server
  Openbox,
  IceWm,
  Xfwm4,          // with its compositor on
  I3,             // the stock configuration, without the programs it starts
  Fluxbox,
  MutterX11,      // mutter as the X server's window manager
  KwinX11,
  MutterWayland,  // mutter as a headless Wayland compositor; the calculator on its XWayland
};

struct DesktopTraits {
  const char* name;  // in test names and tables
  // The window manager's own stock keys, pressed in order and released in reverse;
  // empty where it binds none.
  std::vector<KeySym> maximise_keys;
  std::vector<KeySym> fullscreen_keys;
  bool managed = true;          // a window manager runs
  bool screen_readable = true;  // the screen's pixels can be read back from the X server
  // The manager's moves follow the pointer that XTest moves (not so a Wayland
  // compositor's: XTest moves only XWayland's own).
  bool pointer_drives_moves = true;
};

const DesktopTraits& TraitsOf(Desktop desktop);

class DesktopSession final {
 public:
  // Starts the desktop, its logs in `log_dir`, and returns once its window manager
  // manages the screen. Throws std::runtime_error when it does not come up.
  DesktopSession(Desktop desktop, const std::string& log_dir);
  ~DesktopSession();
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;

  // The X server the calculator runs on, handed over once; the session must
  // outlive it (a compositor ends after its X server's last connection).
  std::unique_ptr<XServer> TakeServer();

 private:
  void StartManager(std::vector<std::string> argv, std::vector<std::pair<std::string, std::string>> environment,
                    const std::string& who);
  void StartMutterWayland();

  std::string log_dir_;
  std::unique_ptr<Child> compositor_;  // the Wayland compositor that runs the X server
  std::unique_ptr<XServer> server_;
  std::unique_ptr<IceWm> icewm_;
  std::unique_ptr<Child> manager_;
};

}  // namespace deskcalc::x11test
