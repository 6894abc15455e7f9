// The real program on a test's compositor: started with only the compositor's
// client environment (no DISPLAY, so the Wayland side must be the one chosen),
// found on the screen by what differs from the plain background, and read off the
// screen: its face at rest, its readout, its message box. Where the compositor
// offers the protocols, its keys are clicked with the test's own pointer.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <functional>
#include <vector>

#include "tests/wayland/compositor_session.h"
#include "tests/wayland/virtual_input.h"
#include "tests/x11/child_process.h"

namespace deskcalc::waylandtest {

using namespace std::chrono_literals;
inline constexpr auto kWaitLimit = 8s;

// A rectangle of the screen, in its pixels.
struct ScreenBox {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const ScreenBox&) const = default;
};

// Where the test's pointer waits while the screen is looked at, and how much of the
// screen's top-left corner its arrow may cover: a compositor that draws the arrow
// into its pictures shows it there, and nowhere over the calculator. It waits a
// pixel in from the corner itself, where kwin has a screen edge that acts on a
// pointer pushed into it.
inline constexpr int kParkingSize = 40;
inline constexpr int kParkedAt = 1;

// What lies on the screen but the background (outside the parking corner when
// `parked`); nothing for the background alone.
std::optional<ScreenBox> Drawn(const Image& screen, bool parked = false);

// Whether `screen` shows at `box` the calculator's face at rest at `scale`: every
// pixel inside its outline the face's, the readout "0." (or `caption`), and the
// desktop's background beyond the outline.
bool ShowsFace(const Image& screen, const ScreenBox& box, int scale, std::string_view caption = "0.");
// Where the face differs, for failure messages.
std::string FaceDifference(const Image& screen, const ScreenBox& box, int scale, std::string_view caption);

class CalculatorOnWayland final {
 public:
  // Throws std::runtime_error when the program cannot be started.
  // `argv` the program and its arguments, or a wrapper of it (prlimit) and the program.
  CalculatorOnWayland(const CompositorSession& session, std::vector<std::string> argv, const Environment& more = {});

  // The test's pointer, parked before the window is looked at whole.
  void UsePointer(VirtualInput* pointer) { pointer_ = pointer; }
  // Waits for the window to show whole and returns where; nothing when it did not
  // within kWaitLimit.
  std::optional<ScreenBox> WaitShown(std::string_view caption = "0.");
  // The window's place as last found.
  [[nodiscard]] const ScreenBox& Place() const { return place_; }
  // Waits until the readout shows `caption`.
  bool WaitCaption(std::string_view caption);
  // Waits for `ready` on fresh screenshots.
  bool WaitScreen(const std::function<bool(const Image&)>& ready);
  // Waits for `ready` on the program's log as it grows (its protocol log, under
  // WAYLAND_DEBUG=client); false when the program ends first.
  bool WaitLog(const std::function<bool(const std::string&)>& ready);
  // Where the message box should stand: centred over the calculator as last found.
  [[nodiscard]] ScreenBox BoxPlace() const;
  // Whether `screen` shows the message box there, pixel for pixel.
  [[nodiscard]] bool ShowsBox(const Image& screen) const;

  // The centre of row `row`'s key on the screen.
  [[nodiscard]] std::pair<int, int> KeyCentre(std::string_view name) const;
  [[nodiscard]] int Scale() const { return session_.Scale(); }

  std::optional<int> WaitExit(std::chrono::milliseconds timeout) { return process_.WaitExit(timeout); }
  [[nodiscard]] std::string Log() const;

 private:
  const CompositorSession& session_;
  std::string log_;
  x11test::Child process_;
  ScreenBox place_;
  VirtualInput* pointer_ = nullptr;
};

}  // namespace deskcalc::waylandtest
