// The calculator's keys as values: what a key release asks the engine to do.
// Knows nothing of where a key is drawn or how it is pressed.
#pragma once

#include <string_view>

namespace deskcalc {

enum class Key {
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Point,
  Add,
  Subtract,
  Multiply,
  Divide,
  Equals,
  Clear,
};

// The key's value text: "0" to "9", ".", "+", "-", "X", "/", "="; the clear key has none ("").
constexpr std::string_view ValueText(Key key) {
  switch (key) {
    case Key::Digit0: return "0";
    case Key::Digit1: return "1";
    case Key::Digit2: return "2";
    case Key::Digit3: return "3";
    case Key::Digit4: return "4";
    case Key::Digit5: return "5";
    case Key::Digit6: return "6";
    case Key::Digit7: return "7";
    case Key::Digit8: return "8";
    case Key::Digit9: return "9";
    case Key::Point: return ".";
    case Key::Add: return "+";
    case Key::Subtract: return "-";
    case Key::Multiply: return "X";
    case Key::Divide: return "/";
    case Key::Equals: return "=";
    case Key::Clear: return "";
  }
  return "";
}

}  // namespace deskcalc
