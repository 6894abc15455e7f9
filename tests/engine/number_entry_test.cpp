// Digit and point keys: the readout while a number is typed.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/engine/key_sequence.h"

namespace deskcalc::testing {
namespace {

// One sequence and the text that both the caption and the entry must show after it.
struct EntryCase {
  std::string keys;
  std::string readout;
};

// GoogleTest finds this by the argument's type and prints the keys as a case's parameter.
void PrintTo(const EntryCase& c, std::ostream* os) { *os << '"' << c.keys << '"'; }


class NumberEntry : public ::testing::TestWithParam<EntryCase> {};

// While a number is typed the caption is the entry itself, not cut: the twenty-digit case shows 21
// characters, where a result stops at 14.
TEST_P(NumberEntry, ReadoutIsTheTextAsTyped) {
  const EntryCase& c = GetParam();
  const Session session(c.keys);
  EXPECT_EQ(session.calculator.Caption(), c.readout) << "keys: " << c.keys;
  EXPECT_EQ(session.calculator.EntryText(), c.readout) << "keys: " << c.keys;
  // Holds for sequences ending in the point key as well, so "1 2 ." counts as number entry.
  EXPECT_EQ(session.calculator.State().LastKeyKind, KeyKind::Nums) << "keys: " << c.keys;
}

// A typed number carries its point from the first digit, leading zeros stay, and a second point
// key changes nothing: "1 . . 2" reads "1.2".
INSTANTIATE_TEST_SUITE_P(FromStartUp, NumberEntry, ::testing::Values(
    EntryCase{"7", "7."},
    EntryCase{"7 0", "70."},
    EntryCase{"0 5", "05."},
    EntryCase{"0 0", "00."},
    EntryCase{".", "0."},
    EntryCase{". 5", "0.5"},
    EntryCase{"1 2 .", "12."},
    EntryCase{"1 2 . 3 4", "12.34"},
    EntryCase{"1 . . 2", "1.2"},
    EntryCase{". 0 0", "0.00"},
    EntryCase{Typed("12345678901234567890"), "12345678901234567890."},
    EntryCase{"C 4", "4."}));

// The minus key taken as a sign: with no first operand, and after one.
INSTANTIATE_TEST_SUITE_P(AfterSign, NumberEntry, ::testing::Values(
    EntryCase{"- 5", "-5."},
    EntryCase{"- 5 3", "-53."},
    EntryCase{"- 0 5", "-05."},
    EntryCase{"- .", "-0."},
    EntryCase{"- . 5", "-0.5"},
    EntryCase{"- - 5", "-5."},
    EntryCase{"9 X - 5", "-5."},
    EntryCase{"9 X - .", "-0."},
    EntryCase{"9 X - - . 5", "-0.5"}));

// After any other operator key a new number starts whatever was shown.
INSTANTIATE_TEST_SUITE_P(AfterOperator, NumberEntry, ::testing::Values(
    EntryCase{"1 2 . 5 + 3", "3."},
    EntryCase{"1 2 . 5 + .", "0."},
    EntryCase{"1 2 . 5 + . 7", "0.7"},
    EntryCase{"5 + 3 = 7", "7."},
    EntryCase{"+ 3", "3."},
    EntryCase{"5 = - 2", "2."}));

// The text "12." ends in a point before the point key is pressed, so the text cannot tell where
// the next digit goes; PointEntered does.
TEST(NumberEntry, PointKeyMovesLaterDigitsBehindTheSeparator) {
  Session session("1 2");
  EXPECT_FALSE(session.calculator.State().PointEntered);
  PressAll(session.calculator, ".");
  EXPECT_TRUE(session.calculator.State().PointEntered);
  PressAll(session.calculator, "+ 3");
  EXPECT_FALSE(session.calculator.State().PointEntered) << "a new number begins before the point";
}

// Operands change on operator keys alone. Here X has already run 6 + 2, and typing 1.5 must leave
// that result and the pending X as they are.
TEST(NumberEntry, TouchesNoOperand) {
  Session session("6 + 2 X");
  // A copy, so that the keys pressed next cannot alter what the comparison starts from.
  const CalcState before = session.calculator.State();
  PressAll(session.calculator, "1 . 5");
  const CalcState& after = session.calculator.State();
  EXPECT_EQ(after.Accumulator, before.Accumulator);
  EXPECT_EQ(after.SecondOperand, before.SecondOperand);
  EXPECT_EQ(after.EntrySnapshot, before.EntrySnapshot);
  EXPECT_EQ(after.OperandCount, before.OperandCount);
  EXPECT_EQ(after.PendingOperator, before.PendingOperator);
}

// Typed ends its text with a blank, so ". 1" can follow directly. The caption then holds 502
// characters: 500 sevens, the point and the 1.
TEST(NumberEntry, HasNoLengthLimit) {
  const std::string digits(500, '7');
  const Session session(Typed(digits) + ". 1");
  EXPECT_EQ(session.calculator.Caption(), digits + ".1");
}

}  // namespace
}  // namespace deskcalc::testing
