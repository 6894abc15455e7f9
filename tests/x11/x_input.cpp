#include "tests/x11/x_input.h"

#include "tests/x11/xlib.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace deskcalc::x11test {

Input::Input(Display* display) : display_(display) {
  int event_base = 0;
  int error_base = 0;
  int major = 0;
  int minor = 0;
  if (!XTestQueryExtension(display_, &event_base, &error_base, &major, &minor)) {
    throw std::runtime_error("the X server has no XTest");
  }
}

void Input::Flush(std::chrono::milliseconds pause) {
  XSync(display_, False);
  std::this_thread::sleep_for(pause);
}

void Input::MoveTo(int x, int y) {
  XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
  Flush();
}

void Input::Press(unsigned button) {
  XTestFakeButtonEvent(display_, button, True, CurrentTime);
  Flush();
}

void Input::Release(unsigned button) {
  XTestFakeButtonEvent(display_, button, False, CurrentTime);
  Flush();
}

void Input::Click(int x, int y, unsigned button) {
  MoveTo(x, y);
  Press(button);
  Release(button);
}

void Input::Drag(int from_x, int from_y, int to_x, int to_y, unsigned button, const std::vector<KeySym>& held) {
  const std::vector<KeyCode> codes = Codes(held);
  MoveTo(from_x, from_y);
  Keys(codes, true);
  XTestFakeButtonEvent(display_, button, True, CurrentTime);
  Flush(kDragPause);
  constexpr int kSteps = 8;
  for (int i = 1; i <= kSteps; ++i) {
    XTestFakeMotionEvent(display_, DefaultScreen(display_), from_x + (to_x - from_x) * i / kSteps,
                         from_y + (to_y - from_y) * i / kSteps, CurrentTime);
    Flush(kDragStepPause);
  }
  Flush(std::chrono::milliseconds(100));
  Release(button);
  Keys(codes, false);
}

void Input::Chord(const std::vector<KeySym>& keys) {
  const std::vector<KeyCode> codes = Codes(keys);
  Keys(codes, true);
  Keys(codes, false);
}

std::vector<KeyCode> Input::Codes(const std::vector<KeySym>& keys) const {
  std::vector<KeyCode> codes;
  for (KeySym key : keys) {
    const KeyCode code = XKeysymToKeycode(display_, key);
    if (code == 0) throw std::runtime_error("no key code for keysym " + std::to_string(key));
    codes.push_back(code);
  }
  return codes;
}

void Input::Keys(const std::vector<KeyCode>& codes, bool down) {
  if (down) {
    for (KeyCode code : codes) {
      XTestFakeKeyEvent(display_, code, True, CurrentTime);
      Flush();
    }
    return;
  }
  for (auto it = codes.rbegin(); it != codes.rend(); ++it) {
    XTestFakeKeyEvent(display_, *it, False, CurrentTime);
    Flush();
  }
}

}  // namespace deskcalc::x11test
