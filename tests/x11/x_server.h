// A private X server for one test or one benchmark run: Xvfb on a display it picks
// itself (so tests can run side by side) and a desktop of one plain colour, and
// nothing else; desktop.h starts a window manager on it. Xvfb ends with it.
#pragma once

#include "tests/x11/xlib.h"

#include <cstdint>
#include <memory>
#include <string>

#include "tests/x11/child_process.h"

namespace deskcalc::x11test {

// The desktop's colour: no grey of the calculator's face, so a pixel cut away by the
// window's shape shows it.
inline constexpr std::uint32_t kDesktopColour = 0x2060a0;

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

// The screen's size in pixels; a larger one holds a calculator drawn at scale 2 or 3.
// With it, how the server shows it.
struct ScreenSize {
  int width = kScreenWidth;
  int height = kScreenHeight;
  int depth = 24;  // bits per pixel of the screen's default visual
  // The default visual's class (X's number: 4 TrueColor, 5 DirectColor), or -1
  // for the server's own choice.
  int visual_class = -1;
  // The Composite extension, and with it a 32-bit visual with alpha.
  bool composite = true;
  // A second screen of the same size beside the first, which every client of the
  // test (the calculator too) opens as its own (":N.1"); the first one's root
  // holds the display's resources.
  bool second_screen = false;
};

class XServer final {
 public:
  // Starts Xvfb (24-bit, 96 dpi, its built-in fonts) and returns once it takes
  // clients. Its log goes to `log_dir`. It runs in `group`: the caller's own lets
  // Ctrl+C on the terminal end it too. Throws std::runtime_error.
  explicit XServer(const std::string& log_dir, ScreenSize screen = {}, ProcessGroup group = ProcessGroup::Own);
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
  [[nodiscard]] const std::string& Name() const { return name_; }  // ":N", or ":N.1"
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
  // Opens the second connection the screen's pixels are read over (see
  // ReadImagesOver in screen_image.h).
  void OpenImageReader();

  std::string log_dir_;
  ScreenSize screen_;
  ProcessGroup group_;
  std::string name_;
  std::unique_ptr<Child> server_;
  Display* display_ = nullptr;
  Display* images_ = nullptr;  // selects no events: images alone come over it
};

}  // namespace deskcalc::x11test
