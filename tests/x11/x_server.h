// A private X server for one test: Xvfb on a display it picks itself (so tests can
// run side by side), a desktop of one plain colour, and openbox when the test wants
// a window manager. Everything it started ends with it.
#pragma once

#include <X11/Xlib.h>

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

class XServer final {
 public:
  // Starts Xvfb (24-bit, 96 dpi) and, if asked, openbox; returns once the window
  // manager manages the screen. Logs go to `log_dir`. Throws std::runtime_error.
  XServer(WindowManager wm, const std::string& log_dir);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  [[nodiscard]] Display* display() const { return display_; }
  [[nodiscard]] Window root() const { return DefaultRootWindow(display_); }
  [[nodiscard]] const std::string& name() const { return name_; }  // ":N"
  [[nodiscard]] const std::string& log_dir() const { return log_dir_; }

 private:
  void StartServer();
  void StartOpenbox();

  std::string log_dir_;
  std::string name_;
  std::unique_ptr<Child> server_;
  std::unique_ptr<Child> window_manager_;
  Display* display_ = nullptr;
};

}  // namespace deskcalc::x11test
