/*
 * Sends each released key to one engine operation and sets the start-up and cleared states that
 * the digit and operator keys build on.
 */
#include "engine/calculator.h"

#include "engine/conversions.h"

namespace deskcalc {

Calculator::Calculator(DivideByZeroAlert& alert) : alert_(alert) { ResetCalculator(); }

void Calculator::Press(Key key) {
  switch (key) {
    case Key::Digit0:
    case Key::Digit1:
    case Key::Digit2:
    case Key::Digit3:
    case Key::Digit4:
    case Key::Digit5:
    case Key::Digit6:
    case Key::Digit7:
    case Key::Digit8:
    case Key::Digit9:
      EnterDigit(ValueText(key));
      return;
    case Key::Point:
      EnterPoint();
      return;
    case Key::Add:
    case Key::Subtract:
    case Key::Multiply:
    case Key::Divide:
    case Key::Equals:
      ApplyOperator(ValueText(key));
      return;
    case Key::Clear:
      ClearAll();
      return;
  }
}

// Leaves Accumulator and SecondOperand alone, so at construction the Accumulator stays as
// CalcState creates it; ClearAll is what sets both to 0.
void Calculator::ResetCalculator() {
  state_.PointEntered = false;
  state_.OperandCount = 0;
  state_.LastKeyKind = KeyKind::Nothing;
  state_.PendingOperator = Operator::Nothing;
  state_.Caption = FormatZero("0.");
  // Both texts start equal, and typing a number keeps them equal.
  state_.EntryText = state_.Caption;
}

void Calculator::ClearAll() {
  state_.EntryText = FormatZero("0.");
  state_.Caption = FormatZero("0.");
  state_.Accumulator = 0.0;
  state_.SecondOperand = 0.0;
  ResetCalculator();
}

}  // namespace deskcalc
