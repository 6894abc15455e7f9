/*
 * Plays mouse and key input into an X server through XTest and waits for each step to show in the
 * server's own state before going on. A fake event is sent, then Await polls the pointer position,
 * button mask or key map until the change is there, or throws at the time limit. Clicks, drags and
 * chords are built from these confirmed steps, so their order holds. Key symbols are turned into
 * key codes first, and the codes are what is pressed and released.
 */
#include "tests/x11/x_input.h"

#include "tests/x11/xlib.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace deskcalc::x11test {
namespace {

std::string ToHex(unsigned value) {
  constexpr const char* kDigits = "0123456789abcdef";
  std::string text;
  // The body runs before the test, so zero gives "0" and not an empty string. For 272 the digits
  // come out as 0, 1, 1, each put in front of the last: "110".
  do {
    text.insert(text.begin(), kDigits[value % 16]);
    value /= 16;
  } while (value != 0);
  return text;
}

}  // namespace

Input::Input(Display* display) : display_(display) {
  int event_base = 0;
  int error_base = 0;
  int major = 0;
  int minor = 0;
  if (!XTestQueryExtension(display_, &event_base, &error_base, &major, &minor)) {
    throw std::runtime_error("the X server has no XTest");
  }
}

// XSync sends the queued fake event and waits until the server has processed the request. `done`
// is asked before the clock is read, so a change already visible passes at once.
void Input::Await(const char* what, const std::function<bool()>& done) {
  XSync(display_, False);
  const auto deadline = std::chrono::steady_clock::now() + kInputLimit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      const PointerState pointer = Pointer();
      throw std::runtime_error(std::string("the X server did not carry out ") + what + " within " +
                               std::to_string(kInputLimit.count()) + " ms (the pointer at " +
                               std::to_string(pointer.x) + "," + std::to_string(pointer.y) +
                               ", buttons and modifiers 0x" + ToHex(pointer.mask) + ")");
    }
    // The server reports no client the end of a freeze: asked again shortly.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

Input::PointerState Input::Pointer() const {
  Window root = kXNone;
  Window child = kXNone;
  PointerState state;
  int window_x = 0;
  int window_y = 0;
  XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &state.x, &state.y, &window_x, &window_y,
                &state.mask);
  return state;
}

bool Input::PointerAt(int x, int y) const {
  const PointerState pointer = Pointer();
  // A point off the screen leaves the pointer at the edge.
  const int screen = DefaultScreen(display_);
  // On a screen 800 pixels wide a move to x = 900 counts as done at 799.
  return pointer.x == std::clamp(x, 0, DisplayWidth(display_, screen) - 1) &&
         pointer.y == std::clamp(y, 0, DisplayHeight(display_, screen) - 1);
}

// Button 1 has bit 8 of the mask, so button 3 is tested at bit 10. Only buttons 1 to 5 have such a
// bit.
bool Input::ButtonDown(unsigned button) const { return (Pointer().mask & (Button1Mask << (button - 1))) != 0; }

// The key map is 256 bits, one for each key code: code 38 is bit 6 of byte 4.
bool Input::KeyDown(KeyCode code) const {
  char keys[32] = {};
  XQueryKeymap(display_, keys);
  return (static_cast<unsigned char>(keys[code / 8]) & (1u << (code % 8))) != 0;
}

void Input::MoveTo(int x, int y) {
  // XTest moves the pointer within the screen it is on (so Xvfb does): on another
  // screen of the display it is brought over first.
  Window root = kXNone;
  Window child = kXNone;
  int at_x = 0;
  int at_y = 0;
  int window_x = 0;
  int window_y = 0;
  unsigned mask = 0;
  // XQueryPointer returns False when the pointer is on another screen than the window asked about.
  if (!XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &at_x, &at_y, &window_x, &window_y,
                     &mask)) {
    XWarpPointer(display_, kXNone, DefaultRootWindow(display_), 0, 0, 0, 0, x, y);
  }
  XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
  Await("a pointer move", [&] { return PointerAt(x, y); });
}

void Input::Press(unsigned button) {
  XTestFakeButtonEvent(display_, button, True, CurrentTime);
  Await("a button press", [&] { return ButtonDown(button); });
}

void Input::Release(unsigned button) {
  XTestFakeButtonEvent(display_, button, False, CurrentTime);
  Await("a button release", [&] { return !ButtonDown(button); });
}

void Input::Click(int x, int y, unsigned button) {
  MoveTo(x, y);
  Press(button);
  Release(button);
}

void Input::Drag(int from_x, int from_y, int to_x, int to_y, unsigned button, const std::vector<KeySym>& held) {
  // Looked up before any input, so a key symbol without a code throws while nothing is held down.
  const std::vector<KeyCode> codes = Codes(held);
  MoveTo(from_x, from_y);
  Keys(codes, true);
  Press(button);
  std::this_thread::sleep_for(kDragPause);
  constexpr int kSteps = 8;
  for (int i = 1; i <= kSteps; ++i) {
    // Multiplying before dividing keeps the rounding from adding up: from 100 to 160 the first
    // step is 107 and the eighth exactly 160.
    const int x = from_x + (to_x - from_x) * i / kSteps;
    const int y = from_y + (to_y - from_y) * i / kSteps;
    XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
    Await("a drag's step", [&] { return PointerAt(x, y); });
    std::this_thread::sleep_for(kDragStepPause);
  }
  std::this_thread::sleep_for(kDragSettle);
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
    // XKeysymToKeycode gives 0 for a symbol that no key carries. The code says nothing of Shift,
    // which has to be listed as a key of its own.
    if (code == 0) throw std::runtime_error("no key code for keysym " + std::to_string(key));
    codes.push_back(code);
  }
  return codes;
}

void Input::Keys(const std::vector<KeyCode>& codes, bool down) {
  if (down) {
    for (KeyCode code : codes) {
      XTestFakeKeyEvent(display_, code, True, CurrentTime);
      Await("a key press", [&] { return KeyDown(code); });
    }
    return;
  }
  // Released in reverse, so a modifier listed first is still down while the keys after it come up.
  for (auto it = codes.rbegin(); it != codes.rend(); ++it) {
    XTestFakeKeyEvent(display_, *it, False, CurrentTime);
    const KeyCode code = *it;
    Await("a key release", [&] { return !KeyDown(code); });
  }
}

}  // namespace deskcalc::x11test
