// The keypad's one table: every key's name, glyph, picture stem, group, index and
// place, in the order the window stacks the keys. The keypad, the pictures, the
// art generator, the key driver, the fuzzer and the tests all read this table and
// keep no list of their own. Plain data: no toolkit, no drawing.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/key.h"
#include "layout/places.h"

namespace deskcalc::layout {

// The key groups: the families the keys fall into, each with its own press and
// release handling. A key's index numbers it within its group (a digit key's
// index is its digit); together they name a key without its place in the table.
enum class KeyGroup {
  Num,      // digit keys, index = the digit
  Op,       // operator keys: 0 "/", 1 "+", 2 "X", 3 "-", 4 tall "="
  Decimal,  // the point key
  Cancel,   // the clear key
  Equals,   // the top-row "="
};

struct KeySpec {
  // How key sequences name the key: its value text, "C" for the clear key, "top="
  // for the top row's "=" ("=" alone is the tall one).
  std::string_view name;
  // The name of its two faces in art/pictures.inc, "key <stem> up" and "key <stem> down".
  std::string_view stem;
  KeyGroup group = KeyGroup::Num;
  int index = 0;              // the member index within its group
  Key key = Key::Digit0;      // what its release does
  char glyph = ' ';           // the glyph drawn on the key ('*' for multiply)
  Rect place;                 // its faces' place and size, twips
  bool pressed_shown_at_start = false;  // pressed face shown but covered, or hidden
};

// Plain keys are 240 x 210 twips (16 x 14 pixels); columns and rows are 330 twips apart.
inline constexpr std::array<KeySpec, 18> kKeys{{
    {"C", "clear", KeyGroup::Cancel, 0, Key::Clear, 'C', {150, 780, 240, 210}, true},
    {"top=", "equals", KeyGroup::Equals, 0, Key::Equals, '=', {480, 780, 240, 210}, true},
    {"/", "divide", KeyGroup::Op, 0, Key::Divide, '/', {810, 780, 240, 210}, true},
    {"X", "multiply", KeyGroup::Op, 2, Key::Multiply, '*', {1140, 780, 240, 210}, true},
    {"7", "digit7", KeyGroup::Num, 7, Key::Digit7, '7', {150, 1110, 240, 210}, false},
    {"8", "digit8", KeyGroup::Num, 8, Key::Digit8, '8', {480, 1110, 240, 210}, false},
    {"9", "digit9", KeyGroup::Num, 9, Key::Digit9, '9', {810, 1110, 240, 210}, false},
    {"-", "subtract", KeyGroup::Op, 3, Key::Subtract, '-', {1140, 1110, 240, 210}, true},
    {"4", "digit4", KeyGroup::Num, 4, Key::Digit4, '4', {150, 1440, 240, 210}, false},
    {"5", "digit5", KeyGroup::Num, 5, Key::Digit5, '5', {480, 1440, 240, 210}, false},
    {"6", "digit6", KeyGroup::Num, 6, Key::Digit6, '6', {810, 1440, 240, 210}, false},
    {"+", "add", KeyGroup::Op, 1, Key::Add, '+', {1140, 1440, 240, 210}, true},
    {"1", "digit1", KeyGroup::Num, 1, Key::Digit1, '1', {150, 1770, 240, 210}, false},
    {"2", "digit2", KeyGroup::Num, 2, Key::Digit2, '2', {480, 1770, 240, 210}, false},
    {"3", "digit3", KeyGroup::Num, 3, Key::Digit3, '3', {810, 1770, 240, 210}, false},
    {"=", "equals_tall", KeyGroup::Op, 4, Key::Equals, '=', {1140, 1770, 240, 540}, true},
    {"0", "digit0", KeyGroup::Num, 0, Key::Digit0, '0', {150, 2100, 570, 210}, false},
    {".", "point", KeyGroup::Decimal, 0, Key::Point, '.', {810, 2100, 240, 210}, false},
}};

// The table's row of a group's member, or kKeys.size() when the group has no such member.
constexpr std::size_t RowOf(KeyGroup group, int index) {
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    if (kKeys[i].group == group && kKeys[i].index == index) return i;
  }
  return kKeys.size();
}

// The row of the key called `name`, or kKeys.size() when no key is called that.
constexpr std::size_t RowNamed(std::string_view name) {
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    if (kKeys[i].name == name) return i;
  }
  return kKeys.size();
}

// What the key called `name` does, if a key is called that.
constexpr std::optional<Key> KeyNamed(std::string_view name) {
  const std::size_t row = RowNamed(name);
  if (row == kKeys.size()) return std::nullopt;
  return kKeys[row].key;
}

}  // namespace deskcalc::layout
