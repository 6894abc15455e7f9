/*
 * Copies the engine's state into plain values, so that a later key press cannot change what was
 * observed.
 */
#include "fuzz/observed_state.h"

#include <cstdlib>

namespace deskcalc::fuzz {
namespace {

// Kind tests come before the conversions: AsNumber would read an empty value as 0, and AsText
// would turn a number into text.
ObservedValue ObserveValue(const CalcValue& value) {
  if (value.IsEmpty()) return std::monostate{};
  if (value.IsText()) return value.AsText();
  const auto number = value.AsNumber();
  if (!number) std::abort();  // a number always reads as itself
  return *number;
}

}  // namespace

ObservedState Observe(const Calculator& calculator) {
  const CalcState& state = calculator.State();
  return ObservedState{
      .accumulator = ObserveValue(state.Accumulator),
      .point_entered = state.PointEntered,
      .operand_count = state.OperandCount,
      .last_key_kind = std::string(Word(state.LastKeyKind)),
      .pending_operator = std::string(Word(state.PendingOperator)),
      .entry_text = state.EntryText,
      .caption = state.Caption,
  };
}

}  // namespace deskcalc::fuzz
