// Checks, key after key, that a sequence of keys leaves the engine sound: the state's
// invariants, each key's effect, a readout that tells the truth about the working
// number, and the divide-by-zero message shown exactly when a division by zero is due.
// A broken check prints the keys so far, what broke and both states, then aborts.
//
// The checker keeps the state the engine should be in, worked out key by key from the
// rules with the C library's conversions, and compares the engine with it. No check
// costs more than its key: a digit or point key is checked where it changes the texts
// (their lengths and last characters), while the whole texts, which an operator key
// reads and rewrites anyway, are compared before and after every operator and clear
// key and at the end of the sequence.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "engine/calc_state.h"
#include "engine/key.h"

namespace deskcalc::fuzz {

// A CalcValue as the checks see it: empty, a number or a text.
using ExpectedValue = std::variant<std::monostate, double, std::string>;

// The engine's state as the rules make it; the caption is checked, not predicted.
struct ExpectedState {
  ExpectedValue accumulator;
  bool point_entered = false;
  int operand_count = 0;
  KeyKind last_key_kind = KeyKind::Nothing;
  Operator pending_operator = Operator::Nothing;
  std::string entry_text = "0.";
};

class KeySequenceChecker final {
 public:
  // Checks the freshly started engine; the state must outlive the checker.
  explicit KeySequenceChecker(const CalcState& engine);

  // Around one press of `key`; `keys` is the sequence so far, this key included,
  // one byte per key as the fuzzer's input spells it. The message was shown
  // `alerts_shown` times during the press.
  void BeforeKey(Key key, std::string_view keys) const;
  void AfterKey(Key key, int alerts_shown, std::string_view keys);
  // The whole state once more after the last key.
  void AtEnd(std::string_view keys) const;

 private:
  const CalcState& engine_;
  ExpectedState expected_;
};

}  // namespace deskcalc::fuzz
