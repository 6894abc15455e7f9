// One Wayland compositor for one test: started in a fresh home with a private
// runtime folder and a settings file of the test's own (a plain background, no
// panel, no decorations), headless on one 640 x 480 output at the scale asked for,
// or with its outputs as windows of a private X server, which the test unplugs and
// plugs; ended with the test. It takes pictures of the screen where the compositor
// lets a client do so (under kwin, whose desktop is black, over a plain background
// of the session's own), and changes the output's scale where it can (sway by its
// commands, kwin through its output configuration protocols). sway refuses
// to run as root: under root it runs as the unprivileged "nobody".
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "tests/wayland/compositor_list.h"
#include "tests/x11/child_process.h"
#include "tests/x11/fresh_home.h"
#include "tests/x11/screen_image.h"

namespace deskcalc::x11test {
class XServer;
}

namespace deskcalc::waylandtest {

class Backdrop;
class SessionBus;

using x11test::Environment;
using x11test::Image;

// The screen's size in pixels, whatever the scale; kwin's in its own units, its
// pixels at the scale it starts at: started at 2 its screen has 1280 x 960 pixels,
// and keeps them when its scale changes.
inline constexpr int kScreenW = 640;
inline constexpr int kScreenH = 480;
// The plain background every compositor here is given.
inline constexpr std::uint32_t kBackground = 0x20a040;

// Outputs that are windows of a private X server, `count` of them, each 640 x 480
// at scale 1, side by side: closing one's window unplugs that output, as pulling
// its cable would. For the compositors whose traits say `unplugs`.
struct WindowedOutputs {
  int count = 2;
};

class CompositorSession final {
 public:
  // Throws std::runtime_error when the compositor does not start (its log in the message).
  // kwin alone takes a fractional scale too: `fraction` in 120ths, when not 0,
  // instead of `scale`.
  CompositorSession(Compositor compositor, const std::string& log_dir, int scale, int fraction = 0);
  CompositorSession(Compositor compositor, const std::string& log_dir, WindowedOutputs outputs);
  ~CompositorSession();
  CompositorSession(const CompositorSession&) = delete;
  CompositorSession& operator=(const CompositorSession&) = delete;

  [[nodiscard]] Compositor Which() const { return compositor_; }
  // The whole scale the program draws at: the output's, or the one its
  // fractional scale rounds up to.
  [[nodiscard]] int Scale() const { return scale_; }
  // The output's own scale, fractional or whole: screen pixels to one of the
  // compositor's units.
  [[nodiscard]] double OutputScale() const { return fraction_ != 0 ? fraction_ / 120.0 : scale_; }
  [[nodiscard]] const std::string& LogDir() const { return log_dir_; }
  // A client's whole environment on this compositor: the fresh home's, with
  // WAYLAND_DISPLAY and no DISPLAY, and `more` on top.
  [[nodiscard]] Environment ClientEnvironment(const Environment& more = {}) const;
  // The path of the compositor's socket.
  [[nodiscard]] std::string Socket() const;

  // The whole screen in pixels; nothing when the picture could not be taken.
  [[nodiscard]] std::optional<Image> Screenshot() const;
  // The output drawn at another whole scale (sway, kwin); under kwin at a
  // fractional one too, `fraction` in 120ths when not 0, `scale` the whole scale
  // it rounds up to. Returns once the compositor has taken it; throws
  // std::runtime_error, with the compositor's answer, when it does not.
  void SetScale(int scale, int fraction = 0);
  // A command of sway's own (swaymsg); throws when sway refuses it.
  void SwayCommand(const std::string& command);
  // The compositor ends as if it crashed.
  void Kill();

  // Output `n` (1 the first the compositor made) of a windowed session unplugged:
  // its window closed as a window manager closes one. Returns once the X server
  // has passed it on. Throws std::runtime_error where there is no such window.
  void UnplugOutput(int n);
  // A new output plugged into a windowed session (sway), 640 x 480 beside the others.
  void PlugOutput();

 private:
  void Start();
  void StartWeston();
  void StartSway();
  void StartKwin();
  void StartMutter();
  // kwin's session bus reached, and the plain background put behind every window
  // and seen in kwin's pictures.
  void ShowKwinBackdrop();
  // Runs a client of the compositor's to its end; its output in `log`.
  bool RunClient(const std::vector<std::string>& argv, const std::string& log) const;

  Compositor compositor_;
  std::string log_dir_;
  int scale_;
  int fraction_;
  x11test::FreshHome home_;
  std::string socket_name_ = "deskcalc-test";
  bool unprivileged_ = false;  // runs as nobody
  int windowed_ = 0;           // outputs as X windows at the start; 0: headless
  std::unique_ptr<x11test::XServer> x_;
  std::unique_ptr<x11test::Child> process_;
  std::unique_ptr<SessionBus> bus_;       // kwin's session bus, for its pictures
  std::unique_ptr<Backdrop> backdrop_;    // kwin's background
};

}  // namespace deskcalc::waylandtest
