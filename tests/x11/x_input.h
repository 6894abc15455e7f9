// Real input for a test's X server through the XTest extension, as a person gives
// it: pointer moves, button presses and releases, key chords, each followed by a
// short pause. (Events sent with XSendEvent are marked synthetic and confuse the
// window manager, so nothing here uses it.)
#pragma once

#include "tests/x11/xlib.h"

#include <chrono>

#include <vector>

namespace deskcalc::x11test {

inline constexpr unsigned kLeft = 1;
inline constexpr unsigned kMiddle = 2;
inline constexpr unsigned kRight = 3;

// The pause after each event, once the server has taken it. Events reach the
// program in order however close together; the tests wait for its answer.
inline constexpr std::chrono::milliseconds kEventPause{10};
// The pause between a drag's press and its first motion, when the window manager takes the move over.
inline constexpr std::chrono::milliseconds kDragPause{200};
// The pause between a drag's steps: managers that move a window as the pointer
// goes take one motion a frame, 1/60 s, and drop the rest (dwm, bspwm), so a step
// made sooner would be lost, the last one too.
inline constexpr std::chrono::milliseconds kDragStepPause{20};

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
  void Flush(std::chrono::milliseconds pause = kEventPause);
  // Each key's code; throws for a key the keyboard has not.
  [[nodiscard]] std::vector<KeyCode> Codes(const std::vector<KeySym>& keys) const;
  void Keys(const std::vector<KeyCode>& codes, bool down);  // in order down, in reverse up

  Display* display_;
};

}  // namespace deskcalc::x11test
