// Turns the fuzzer's bytes into calculator keys. A byte that spells a key as the key
// driver does ("0" to "9", ".", "+", "-", "X", "/", "=", "C") is that key, so inputs
// in the corpus read as key sequences; every other byte still picks some key.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/key.h"

namespace deskcalc::fuzz {

inline constexpr std::string_view kKeySpelling = "0123456789.+-X/=C";

inline constexpr Key kKeysBySpelling[] = {
    Key::Digit0, Key::Digit1, Key::Digit2, Key::Digit3,   Key::Digit4,   Key::Digit5,
    Key::Digit6, Key::Digit7, Key::Digit8, Key::Digit9,   Key::Point,    Key::Add,
    Key::Subtract, Key::Multiply, Key::Divide, Key::Equals, Key::Clear,
};
static_assert(std::size(kKeysBySpelling) == kKeySpelling.size());

constexpr Key KeyOfByte(std::uint8_t byte) {
  const auto spelled = kKeySpelling.find(static_cast<char>(byte));
  return kKeysBySpelling[spelled != std::string_view::npos ? spelled : byte % kKeySpelling.size()];
}

// The key's spelling, for messages about a failing sequence.
constexpr char SpellingOf(Key key) {
  for (std::size_t i = 0; i < kKeySpelling.size(); ++i) {
    if (kKeysBySpelling[i] == key) return kKeySpelling[i];
  }
  return '?';
}

}  // namespace deskcalc::fuzz
