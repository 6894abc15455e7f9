// A private X server for one test or one benchmark run: Xvfb on a display it picks
// itself (so tests can run side by side), a desktop of one plain colour, and openbox
// when the caller wants a window manager. Everything it started ends with it.
#pragma once

#include "tests/x11/xlib.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "tests/x11/child_process.h"

namespace deskcalc::x11test {

enum class WindowManager {
  NoManager,  // windows map where they ask; nobody moves, frames or closes them
  Openbox,    // a real window manager that honours EWMH moves and binds Alt+F4 itself
};

// The desktop's colour: no grey of the calculator's face, so a pixel cut away by the
// window's shape shows it.
inline constexpr std::uint32_t kDesktopColour = 0x2060a0;

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

// The screen's size in pixels; a larger one holds a calculator drawn at scale 2 or 3.
struct ScreenSize {
  int width = kScreenWidth;
  int height = kScreenHeight;
  int depth = 24;  // bits per pixel of the screen's default visual
};

class XServer final {
 public:
  // Starts Xvfb (24-bit, 96 dpi) and, if asked, openbox; returns once the window
  // manager manages the screen. Logs go to `log_dir`. Both run in `group`: the
  // caller's own lets Ctrl+C on the terminal end them too. Throws std::runtime_error.
  XServer(WindowManager wm, const std::string& log_dir, ScreenSize screen = {},
          ProcessGroup group = ProcessGroup::Own);
  // An X server started by someone else (a Wayland compositor's XWayland) on the
  // display `name`, with no window manager started here. Throws std::runtime_error.
  struct Existing {
    std::string name;  // ":N"
  };
  XServer(const Existing& existing, const std::string& log_dir, ScreenSize screen);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  [[nodiscard]] Display* Connection() const { return display_; }
  [[nodiscard]] Window Root() const { return DefaultRootWindow(display_); }
  [[nodiscard]] const std::string& Name() const { return name_; }  // ":N"
  [[nodiscard]] const std::string& LogDir() const { return log_dir_; }
  [[nodiscard]] ScreenSize Screen() const { return screen_; }
  // The X server's process, for reading what it costs.
  [[nodiscard]] pid_t ServerPid() const { return server_->Pid(); }

  // Gives the screen another size through RandR, as a monitor change or `xrandr
  // --fb` does: no larger than the size it started with (Xvfb's limit). Clients
  // get RRScreenChangeNotify and the root's ConfigureNotify. The server keeps the
  // size while this connection lasts: Xvfb drops a mode with the client that made
  // it. Throws std::runtime_error when the server refuses.
  void ResizeScreen(ScreenSize size);

  // Replaces the desktop's X resources (the root's RESOURCE_MANAGER text, such as
  // "Xft.dpi:\t192\n"); programs started from then on read them.
  void LoadResources(const std::string& text);

 private:
  void StartServer();
  void StartOpenbox();

  std::string log_dir_;
  ScreenSize screen_;
  ProcessGroup group_;
  std::string name_;
  std::unique_ptr<Child> server_;
  std::unique_ptr<Child> window_manager_;
  Display* display_ = nullptr;
};

// How a window manager holds the windows it takes on.
enum class Framing {
  Frames,  // in a frame of its own, a child of the root
  None,    // as they are, with a border of its own at most (dwm, bspwm, xmonad)
};

// Returns once a window manager, just started, manages the screen: it names its
// check window (or, one that frames nothing, redirects the root's requests) and
// takes on a window mapped from now on. Then it paints the desktop in
// kDesktopColour again. Throws std::runtime_error naming `who` after 10 s.
void AwaitWindowManager(Display* display, const std::string& who, Framing framing = Framing::Frames);

// Returns true once the running window manager has handled every request that
// reached it before the call (it answers one more, in order); false after `timeout`.
bool WindowManagerCaughtUp(Display* display, std::chrono::milliseconds timeout);

// The same for every window manager, some of which do not answer that question:
// true once it has mapped a window mapped after every request so far. The
// window asks not to be focused, so the focus stays where it is.
bool WindowManagerMappedAfterAll(Display* display);

}  // namespace deskcalc::x11test
