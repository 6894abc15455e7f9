// Turns the fuzzer's bytes into calculator keys. A byte that spells a key as the key
// driver does (a one-character name of the keypad's table: "0" to "9", ".", "+", "-",
// "X", "/", "=", "C") is that key, so inputs in the corpus read as key sequences;
// every other byte still picks some key.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/key.h"
#include "layout/key_table.h"

namespace deskcalc::fuzz {

constexpr Key KeyOfByte(std::uint8_t byte) {
  const char spelling = static_cast<char>(byte);
  const std::size_t row = layout::RowNamed(std::string_view(&spelling, 1));
  return layout::kKeys[row != layout::kKeys.size() ? row : byte % layout::kKeys.size()].key;
}

// The key's one-character name, for messages about a failing sequence.
constexpr char SpellingOf(Key key) {
  for (const layout::KeySpec& row : layout::kKeys) {
    if (row.key == key && row.name.size() == 1) return row.name.front();
  }
  return '?';
}

}  // namespace deskcalc::fuzz
