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
  // Tiling and other small managers, each with its stock settings. The first three
  // give a window a border of their own and leave it unframed.
  Dwm,
  Bspwm,          // the example bspwmrc, without the key daemon it starts
  Xmonad,         // its built-in configuration: no EWMH at all
  Spectrwm,
  Awesome,        // floating by default; puts a title bar on normal windows whatever they ask
  Fvwm3,          // frames every window, with its stock panel at the right edge
  MutterX11,      // mutter as the X server's window manager
  KwinX11,
  MutterWayland,  // mutter as a headless Wayland compositor; the calculator on its XWayland
  Ctwm,           // its built-in settings; it replaces a new window's _NET_WM_STATE as it maps it
};

struct DesktopTraits {
  const char* name = "";  // in test names and tables
  // The window manager's own stock keys, pressed in order and released in reverse;
  // empty where it binds none.
  std::vector<KeySym> maximise_keys = {};
  std::vector<KeySym> fullscreen_keys = {};
  bool managed = true;          // a window manager runs
  bool screen_readable = true;  // the screen's pixels can be read back from the X server
  // The manager's moves follow the pointer that XTest moves (not so a Wayland
  // compositor's: XTest moves only XWayland's own).
  bool pointer_drives_moves = true;
  // The key its stock bindings hold for a left drag anywhere on a window to move
  // it (Alt or Super); NoSymbol where it binds none.
  KeySym move_modifier = NoSymbol;
  // It frames every window (a title bar, a border) by its own policy, whatever the
  // window's Motif hints ask; nothing a client sets changes that.
  bool frames_anyway = false;
  // Where a left drag on the title bar it puts on a window moves the window, in
  // pixels from the frame's left edge, clear of its buttons; 0 where it puts none.
  int title_grip = 0;
  // It lists maximising among a window's allowed actions whatever size hints the
  // window gives.
  bool lists_maximise_anyway = false;
  // It puts a new dialog where its own policy says, not where the dialog asks its
  // own area to stand with static gravity: bspwm in the screen's middle, i3 its
  // frame where the dialog asked, fvwm3 and awesome lower down.
  bool places_dialogs_itself = false;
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
                    const std::string& who, Framing framing = Framing::Frames);
  void StartMutterWayland();

  std::string log_dir_;
  std::unique_ptr<Child> compositor_;  // the Wayland compositor that runs the X server
  std::unique_ptr<XServer> server_;
  std::unique_ptr<IceWm> icewm_;
  std::unique_ptr<Child> manager_;
};

}  // namespace deskcalc::x11test
