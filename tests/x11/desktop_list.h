// The one list of the desktops the calculator is tried under, and what sets each
// apart: its name in tests and tables, its manager's Debian package, which run of
// the tests takes it, how it holds windows, and its stock keys. Facts only:
// desktop.h starts a desktop; nothing here talks to X.
#pragma once

#include "tests/x11/xlib.h"

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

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
  // Managers with little or no EWMH, each with its stock settings.
  Evilwm,         // with a font of the X server's own, which its stock one is not here
  Wm2,            // focus by click, which eats the click
  Mwm,            // reads a window's size hints as it maps it
};

// Which run of the tests checks the calculator under a desktop.
enum class TestRun {
  // `make check` and `make test` (the ctest label x11), and the Debian package's
  // build: its manager's package belongs in Build-Depends.
  Check,
  Test,      // `make test` only (the ctest label desktops)
  Desktops,  // `make desktops` only: too large for every machine that runs the tests
};

// How a window manager holds the windows it takes on.
enum class Framing {
  Frames,  // in a frame of its own, a child of the root
  None,    // as they are, with a border of its own at most (dwm, bspwm, xmonad)
};

struct DesktopTraits {
  // In test names and tables. A test case under the desktop has a name that
  // starts with it (after the last '/'), which is how ctest labels it.
  const char* name = "";
  const char* package = "";  // the Debian package of its manager; "" for none
  TestRun run = TestRun::Check;
  Framing framing = Framing::Frames;
  // It names a check window (_NET_SUPPORTING_WM_CHECK) once it manages the screen;
  // one with no EWMH names none.
  bool names_check_window = true;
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

// Every desktop, in the order of the tables.
std::span<const Desktop> EveryDesktop();

// The desktops that the runs `runs` take, in the same order.
std::vector<Desktop> DesktopsOf(std::initializer_list<TestRun> runs);

// A GoogleTest filter of the test cases named after the desktops of `run`:
// "*/Xfwm4*:*/I3*:...".
std::string FilterOf(TestRun run);

}  // namespace deskcalc::x11test
