// A plain copy of what the engine's state view shows, in the state's own words
// ("NONE", "NUMS", "NEG", "OPS"; " " for no pending operator), so the checks can
// compare the state before a key with the state after it.
#pragma once

#include <string>
#include <variant>

#include "engine/calculator.h"

namespace deskcalc::fuzz {

// A CalcValue as the checks see it: empty, a number or a text.
using ObservedValue = std::variant<std::monostate, double, std::string>;

struct ObservedState {
  ObservedValue accumulator;
  bool point_entered = false;
  int operand_count = 0;
  std::string last_key_kind;
  std::string pending_operator;
  std::string entry_text;
  std::string caption;
};

ObservedState Observe(const Calculator& calculator);

}  // namespace deskcalc::fuzz
