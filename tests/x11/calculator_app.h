// The calculator program running on a test's X server: started, found once its
// window is on the screen, worked with real clicks on its keys, and watched until
// it ends. Where things lie comes from the program's own layout table.
#pragma once

#include "tests/x11/xlib.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "tests/x11/child_process.h"
#include "tests/x11/screen_image.h"
#include "tests/x11/server_changes.h"
#include "tests/x11/x_input.h"
#include "tests/x11/x_server.h"
#include "tests/x11/x_window.h"
#include "layout/key_table.h"

namespace deskcalc::x11test {

// Every wait for the program is bounded by this, so a broken program fails a test
// instead of hanging it.
inline constexpr std::chrono::milliseconds kWaitLimit{5000};

// The whole window, in window pixels.
inline constexpr layout::PixelRect kWholeWindow{0, 0, layout::ToPixels(layout::kWindow).w,
                                                layout::ToPixels(layout::kWindow).h};

// The program's WM_CLASS instance name.
inline constexpr const char* kClassInstance = "deskcalc";

// What a press on a key should show: the key held, or nothing (the message box
// is open, and the calculator takes no input).
enum class KeyAnswer { Held, Nothing };

// The layout table's row of the key with that name (layout::KeySpec::name); throws
// for a name no key has.
std::size_t KeyRow(std::string_view name);

class CalculatorApp final {
 public:
  // Starts `binary` on the server and waits until its window is viewable. `scale`
  // is the display scale the program is expected to draw at: where its keys and
  // readout lie. Throws std::runtime_error when no window appears in time.
  CalculatorApp(XServer& server, const std::string& binary, int scale = 1);

  [[nodiscard]] Window Client() const { return client_; }
  [[nodiscard]] Child& Process() { return process_; }
  [[nodiscard]] int Scale() const { return scale_; }
  // The program now draws at another scale (the desktop's setting changed).
  void SetScale(int scale) { scale_ = scale; }

  // Where the window's area is on the screen now.
  [[nodiscard]] Box Place() const;
  // A point of the window, in window pixels, on the screen.
  [[nodiscard]] int ScreenX(int window_x) const { return Place().x + window_x; }
  [[nodiscard]] int ScreenY(int window_y) const { return Place().y + window_y; }

  // A key's rectangle in window pixels at a display scale, and its middle on the screen.
  [[nodiscard]] static layout::PixelRect KeyRect(std::size_t row, int scale = 1);
  // Moves there and presses; with KeyAnswer::Held, returns once the program shows
  // the key held, as a person waits to see it (throws std::runtime_error when it
  // does not within kWaitLimit).
  void PressKey(std::size_t row, unsigned button, KeyAnswer answer = KeyAnswer::Held);
  void ClickKey(std::size_t row, unsigned button = kLeft, KeyAnswer answer = KeyAnswer::Held);
  // Whether the window shows the key held (its pressed face).
  [[nodiscard]] bool ShowsHeld(std::size_t row) const;
  // Whether the window shows its face as at start, whole: every key at rest and
  // "0." in the readout.
  [[nodiscard]] bool ShowsStartFace() const;
  // Clicks the keys named in `sequence`, separated by spaces: "1 2 . 5 X 4 =".
  void Type(std::string_view sequence);

  // The window's pixels in a rectangle given in window pixels, read off the screen.
  [[nodiscard]] Image Shot(const layout::PixelRect& rect) const;
  [[nodiscard]] Image Readout() const;

  // Gives the window the keyboard focus (with no window manager nobody else does).
  void Focus();

  // The divide-by-zero message: the viewable window titled "Calculator" that is not
  // the calculator, waited for up to kWaitLimit; kXNone when none comes up.
  [[nodiscard]] Window WaitForMessage() const;

  // Returns true once the program has handled every event that reached it before
  // the call; false when it does not within kWaitLimit (it hangs, it ended, or its
  // window is gone). A test judges that an event did nothing only after this.
  [[nodiscard]] bool CaughtUp();

  // True once the process has ended within `timeout`.
  bool Ended(std::chrono::milliseconds timeout = kWaitLimit) { return process_.WaitExit(timeout).has_value(); }

  XServer& Server() { return server_; }
  Input& Xtest() { return input_; }

  // Waits until `condition` holds, checked again at each change the server
  // reports (see server_changes.h); false after `timeout`.
  bool WaitUntil(std::chrono::milliseconds timeout, const std::function<bool()>& condition) const {
    return changes_.WaitUntil(timeout, condition);
  }

 private:
  XServer& server_;
  int scale_;
  Input input_;
  mutable ServerChanges changes_;  // read by every wait, const ones too
  Child process_;
  Window client_ = kXNone;
};

}  // namespace deskcalc::x11test
