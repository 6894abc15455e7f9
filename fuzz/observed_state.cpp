#include "fuzz/observed_state.h"

#include <cstdlib>

namespace deskcalc::fuzz {
namespace {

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
      .pointEntered = state.PointEntered,
      .operandCount = state.OperandCount,
      .lastKeyKind = std::string(Word(state.LastKeyKind)),
      .pendingOperator = std::string(Word(state.PendingOperator)),
      .entryText = state.EntryText,
      .caption = state.Caption,
  };
}

}  // namespace deskcalc::fuzz
