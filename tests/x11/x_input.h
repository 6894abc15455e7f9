// Real input for a test's X server through the XTest extension, as a person gives
// it: pointer moves, button presses and releases, key chords. Each returns once the
// server has carried the event out: the pointer stands there, the button or key is
// down or up. (A window manager's synchronous grab freezes the pointer until it
// lets the event through; the server may drop input made meanwhile.) Events sent
// with XSendEvent are marked synthetic and confuse the window manager, so nothing
// here uses it.
#pragma once

#include "tests/x11/xlib.h"

#include <chrono>
#include <functional>
#include <vector>

namespace deskcalc::x11test {

inline constexpr unsigned kLeft = 1;
inline constexpr unsigned kMiddle = 2;
inline constexpr unsigned kRight = 3;

// How long the server may hold an event back (a window manager's grab that keeps
// the pointer frozen) before an input fails.
inline constexpr std::chrono::milliseconds kInputLimit{5000};
// The pause between a drag's press and its first motion, when the window manager
// takes the move over: a move handed on to it in a client message starts once it
// grabs the pointer, which the server tells no other client. A fixed wait.
inline constexpr std::chrono::milliseconds kDragPause{200};
// The pause between a drag's steps: managers that move a window as the pointer
// goes take one motion a frame, 1/60 s, and drop the rest (dwm, bspwm), so a step
// made sooner would be lost, the last one too. They judge by the events' own
// times, so the steps must be this far apart in time: a fixed wait.
inline constexpr std::chrono::milliseconds kDragStepPause{20};
// The pause between a drag's last step and its release, so that a manager that
// moves a window at its next frame has moved it by the last step: a fixed wait.
inline constexpr std::chrono::milliseconds kDragSettle{100};

class Input final {
 public:
  explicit Input(Display* display);  // throws std::runtime_error without XTest

  void MoveTo(int x, int y);  // on the root window
  void Press(unsigned button);
  void Release(unsigned button);
  void Click(int x, int y, unsigned button);
  // Press at `from`, pause, move there in small steps, release at `to`; with the
  // keys `held` (a window manager's Alt) held down from before the press to after
  // the release.
  void Drag(int from_x, int from_y, int to_x, int to_y, unsigned button, const std::vector<KeySym>& held = {});
  // Presses the keys in order and releases them in reverse: {XK_Alt_L, XK_F4}.
  void Chord(const std::vector<KeySym>& keys);

 private:
  // Sends what was made, and waits until the server reports `done`; throws
  // std::runtime_error naming `what` when it does not within kInputLimit.
  void Await(const char* what, const std::function<bool()>& done);
  // Where the pointer is and which buttons are down, as the server has it now.
  // Where the server has the pointer, and its buttons and modifiers held.
  struct PointerState {
    int x = 0;
    int y = 0;
    unsigned mask = 0;
  };
  [[nodiscard]] PointerState Pointer() const;
  [[nodiscard]] bool PointerAt(int x, int y) const;
  [[nodiscard]] bool ButtonDown(unsigned button) const;
  [[nodiscard]] bool KeyDown(KeyCode code) const;
  // Each key's code; throws for a key the keyboard has not.
  [[nodiscard]] std::vector<KeyCode> Codes(const std::vector<KeySym>& keys) const;
  void Keys(const std::vector<KeyCode>& codes, bool down);  // in order down, in reverse up

  Display* display_;
};

}  // namespace deskcalc::x11test
