/*
 * Turns a blank-separated key text into presses on a calculator, looking each token up by its
 * name, and builds such texts from plain digits.
 */
#include "tests/engine/key_sequence.h"

#include <gtest/gtest.h>

#include "layout/key_table.h"

namespace deskcalc::testing {

void RecordingAlert::Show(std::string_view text, std::string_view title) {
  ++shown;
  last_text = text;
  last_title = title;
}

void PressAll(Calculator& calculator, std::string_view sequence) {
  std::size_t i = 0;
  while (i < sequence.size()) {
    if (sequence[i] == ' ') {
      ++i;
      continue;
    }
    const std::size_t end = std::min(sequence.find(' ', i), sequence.size());
    const std::string_view name = sequence.substr(i, end - i);
    const std::optional<Key> key = layout::KeyNamed(name);
    // Returns from this function alone: the keys before the unknown one stay pressed, and the
    // caller runs on.
    ASSERT_TRUE(key) << "unknown key \"" << name << "\" in \"" << sequence << "\"";
    calculator.Press(*key);
    i = end;
  }
}

std::string Typed(std::string_view digits) {
  std::string keys;
  for (const char c : digits) {
    keys += c;
    keys += ' ';
  }
  return keys;
}

}  // namespace deskcalc::testing
