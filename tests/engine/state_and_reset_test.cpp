// Start-up state and the clear key.
#include <gtest/gtest.h>

#include "tests/engine/key_sequence.h"

namespace deskcalc::testing {
namespace {

// At start-up the operands are empty, which is not the zero they hold after the clear key.
TEST(StartUp, ShowsZeroPointWithNothingPending) {
  const Session session("");
  const CalcState& state = session.calculator.State();
  EXPECT_EQ(session.calculator.Caption(), "0.");
  EXPECT_EQ(session.calculator.EntryText(), "0.");
  EXPECT_EQ(Word(state.LastKeyKind), "NONE");
  EXPECT_EQ(state.OperandCount, 0);
  EXPECT_FALSE(state.PointEntered);
  EXPECT_EQ(Word(state.PendingOperator), " ");
  EXPECT_TRUE(state.Accumulator.IsEmpty());
  EXPECT_TRUE(state.SecondOperand.IsEmpty());
  EXPECT_TRUE(state.EntrySnapshot.IsEmpty());
}

// PointEntered has to fall together with the text, because it decides on which side of the point
// the 3 goes.
TEST(ClearKey, DuringPointEntryShowsZeroAndNextDigitStartsWholeNumber) {
  Session session("1 2 . 5 C");
  EXPECT_EQ(session.calculator.Caption(), "0.");
  EXPECT_FALSE(session.calculator.State().PointEntered);
  PressAll(session.calculator, "3");
  EXPECT_EQ(session.calculator.Caption(), "3.");
}

// The sequence leaves a first operand of 2 and a pending X, so there is something to clear.
TEST(ClearKey, AfterResultZeroesOperandsAndForgetsOperator) {
  const Session session("5 + 3 = 2 X C");
  const CalcState& state = session.calculator.State();
  EXPECT_EQ(state.Accumulator, CalcValue(0.0));
  EXPECT_EQ(state.SecondOperand, CalcValue(0.0));
  EXPECT_EQ(state.OperandCount, 0);
  EXPECT_EQ(state.PendingOperator, Operator::Nothing);
  EXPECT_EQ(state.LastKeyKind, KeyKind::Nothing);
  EXPECT_EQ(session.calculator.Caption(), "0.");
  EXPECT_EQ(session.calculator.EntryText(), "0.");
}

// 7 / 2 has run and a subtraction is pending, so the key and ClearAll both start from a state
// worth clearing.
TEST(ClearKey, TwiceIsOnceAndIsClearAll) {
  const Session once("7 / 2 - C");
  const Session twice("7 / 2 - C C");
  EXPECT_EQ(twice.calculator.State(), once.calculator.State());

  Session direct("7 / 2 -");
  direct.calculator.ClearAll();
  EXPECT_EQ(direct.calculator.State(), once.calculator.State());
}

// A sign that outlived the clear would make this -4 + 1, and a surviving "5 X" would make it 21.
TEST(ClearKey, AfterPendingSignStartsOver) {
  const Session session("5 X - C 4 + 1 =");
  EXPECT_EQ(session.calculator.Caption(), "5");
}

}  // namespace
}  // namespace deskcalc::testing
