/*
 * Finds a key by comparing the name with the value text of each listed key.
 */
#include "tools/keys/key_names.h"

#include <array>

namespace deskcalc {
namespace {

// Key::Clear is absent because KeyFromName answers "C" before searching here.
constexpr std::array kEveryKey{
    Key::Digit0, Key::Digit1, Key::Digit2,   Key::Digit3,   Key::Digit4,   Key::Digit5,
    Key::Digit6, Key::Digit7, Key::Digit8,   Key::Digit9,   Key::Point,    Key::Add,
    Key::Subtract, Key::Multiply, Key::Divide, Key::Equals,
};

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
  if (name == "C") {
    return Key::Clear;
  }
  for (const Key key : kEveryKey) {
    if (name == ValueText(key)) {
      return key;
    }
  }
  return std::nullopt;
}

}  // namespace deskcalc
