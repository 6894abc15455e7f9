// Operator keys: operands collected left to right, the pending operation
// carried out as soon as its second operand is complete, no precedence.
#include <cassert>
#include <cmath>
#include <optional>

#include "engine/calculator.h"
#include "engine/readout_format.h"

namespace deskcalc {
namespace {

// The pending operation's result, or nothing when the first operand has no
// value or the result is not finite. "=" makes the second operand the result.
std::optional<double> Operate(Operator op, const CalcValue& accumulator, double b) {
  if (op == Operator::Equals) {
    return b;
  }
  const std::optional<double> a = accumulator.AsNumber();
  if (!a) {
    return std::nullopt;
  }
  double result = 0;
  switch (op) {
    case Operator::Add: result = *a + b; break;
    case Operator::Subtract: result = *a - b; break;
    case Operator::Multiply: result = *a * b; break;
    case Operator::Divide: result = *a / b; break;
    case Operator::Equals: result = b; break;
    case Operator::Nothing:
      assert(!"an operation is carried out only with an operator pending");
      return std::nullopt;
  }
  if (!std::isfinite(result)) {
    return std::nullopt;
  }
  return result;
}

}  // namespace

void Calculator::ApplyOperator(std::string_view key_text) {
  const std::optional<Operator> key = OperatorFromKeyText(key_text);
  assert(key && "an operator key's text is one of + - X / =");
  if (!key) {
    return;
  }
  state_.EntrySnapshot = state_.EntryText;
  if (state_.LastKeyKind == KeyKind::Nums) {
    ++state_.OperandCount;
  }
  switch (state_.OperandCount) {
    case 0:
      // No number yet: a minus key is the sign of the number to come.
      if (*key == Operator::Subtract && state_.LastKeyKind != KeyKind::Neg) {
        state_.EntryText.insert(0, "-");
        state_.LastKeyKind = KeyKind::Neg;
      }
      break;
    case 1:
      state_.Accumulator = state_.EntryText;
      // A minus key where no new number stands is the sign of the second operand.
      if (*key == Operator::Subtract && state_.LastKeyKind != KeyKind::Nums &&
          state_.PendingOperator != Operator::Equals) {
        state_.EntryText = "-";
        state_.LastKeyKind = KeyKind::Neg;
      }
      break;
    case 2:
      state_.SecondOperand = state_.EntrySnapshot;
      CarryOutPendingOperation();
      state_.EntryText = state_.Accumulator.AsText();
      state_.OperandCount = 1;
      break;
    default:
      assert(!"between keys at most one operand is collected");
  }
  assert(state_.OperandCount == 0 || state_.OperandCount == 1);
  if (state_.LastKeyKind != KeyKind::Neg) {
    state_.LastKeyKind = KeyKind::Ops;
    state_.PendingOperator = *key;
  }
  FormatReadout(state_.EntryText, state_.Caption);
}

// Leaves Accumulator as it is when a value it needs cannot be had, when the
// result overflows, or when a division by zero is refused.
void Calculator::CarryOutPendingOperation() {
  const std::optional<double> b = state_.SecondOperand.AsNumber();
  if (!b) {
    return;
  }
  if (state_.PendingOperator == Operator::Divide && *b == 0) {
    alert_.Show(kDivideByZeroText, kDivideByZeroTitle);
    return;
  }
  if (const std::optional<double> result = Operate(state_.PendingOperator, state_.Accumulator, *b)) {
    state_.Accumulator = *result;
  }
}

}  // namespace deskcalc
