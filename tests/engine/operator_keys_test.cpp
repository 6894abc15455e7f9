// Operator keys: left-to-right evaluation, the minus key as a sign, the
// divide-by-zero message and the steps that fail and are skipped.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/engine/key_sequence.h"

namespace deskcalc::testing {
namespace {

// A key sequence, the caption it ends with and how often the divide-by-zero alert was shown. Cases
// that expect no message can leave the count out.
struct ReadoutCase {
  std::string keys;
  std::string readout;
  int messages = 0;
};

void PrintTo(const ReadoutCase& c, std::ostream* os) { *os << '"' << c.keys << '"'; }


// Runs each sequence on a fresh calculator and looks only at what a user would see;
// OperatorTransitions checks the state behind it.
class OperatorKeys : public ::testing::TestWithParam<ReadoutCase> {};

TEST_P(OperatorKeys, GiveTheReadout) {
  const ReadoutCase& c = GetParam();
  const Session session(c.keys);
  EXPECT_EQ(session.calculator.Caption(), c.readout) << "keys: " << c.keys;
  EXPECT_EQ(session.alert.shown, c.messages) << "keys: " << c.keys;
}

// Each operator key first runs the pending operation, so there is no precedence: in "2 + 3 X 4 ="
// the X makes 5 and "=" makes 20. A second "=" does not repeat the addition. Within a chain 1 / 3
// keeps its full precision and X 3 gives 1; after "=" the result is taken up again as its 15-digit
// text, so 0.333333333333333 X 3 gives 0.999999999999999, which the caption cuts to 14 characters.
INSTANTIATE_TEST_SUITE_P(Arithmetic, OperatorKeys, ::testing::Values(
    ReadoutCase{"7 + 2 =", "9"},
    ReadoutCase{"5 + 3 +", "8"},
    ReadoutCase{"5 + 3 + 2 =", "10"},
    ReadoutCase{"2 + 3 X 4 =", "20"},
    ReadoutCase{"9 - 4 =", "5"},
    ReadoutCase{"7 / 2 =", "3.5"},
    ReadoutCase{"5 + X 3 =", "15"},
    ReadoutCase{"5 =", "5"},
    ReadoutCase{"5 + 3 =", "8"},
    ReadoutCase{"5 + 3 = =", "8"},
    ReadoutCase{"5 + 3 = 7 + 1 =", "8"},
    ReadoutCase{"5 + 3 = - 2 =", "6"},
    ReadoutCase{"1 / 3 X 3 =", "1"},
    ReadoutCase{"1 / 3 = X 3 =", "0.999999999999"},
    ReadoutCase{"5 .", "5."},
    ReadoutCase{"5 . +", "5"},
    ReadoutCase{"1 2 . 5 0 +", "12.5"},
    ReadoutCase{"0 . 1 + 0 . 2 =", "0.3"}));

// The sign belongs to the next number: "5 X - 3 =" is 5 times -3. A further operator key while the
// sign stands after a first operand makes "-" itself the first operand, which no arithmetic can
// use, so "5 X - + 3 =" still shows "-". The "=" is pending by then, and "4 =" starts over with 4.
INSTANTIATE_TEST_SUITE_P(MinusAsSign, OperatorKeys, ::testing::Values(
    ReadoutCase{"-", "0"},
    ReadoutCase{"- 5 + 2 =", "-3"},
    ReadoutCase{"5 X - 3 =", "-15"},
    ReadoutCase{"5 X -", "-"},
    ReadoutCase{"5 X - - 3 =", "-"},
    ReadoutCase{"5 X - + 3 =", "-"},
    ReadoutCase{"5 X - + 3 = 4 =", "4"},
    ReadoutCase{"- + 5 =", "-5"},
    ReadoutCase{"+ 5 =", "5"},
    ReadoutCase{"+ - 5 =", "-5"}));

// A division by zero leaves the first operand in place, so "8 / 0 = + 1 =" goes on to 9. The
// divisor is judged by value, which makes "0.0" and "-0" zeros too. In "8 / 0 / 0 =" the second
// "/" and the "=" each run a division, hence two messages.
INSTANTIATE_TEST_SUITE_P(DivideByZero, OperatorKeys, ::testing::Values(
    ReadoutCase{"8 / 0 =", "8", 1},
    ReadoutCase{"8 / 0 = + 1 =", "9", 1},
    ReadoutCase{"8 / - 0 =", "8", 1},
    ReadoutCase{"8 / 0 . 0 =", "8", 1},
    ReadoutCase{"8 / 0 / 0 =", "8", 2},
    ReadoutCase{"8 / 0 = / 0 =", "8", 2},
    ReadoutCase{"0 / 8 =", "0", 0},
    // A pending sign is no operand: nothing is divided.
    ReadoutCase{"8 / - =", "-", 0},
    // The zero test looks at the second operand alone.
    ReadoutCase{"8 / - - 0 =", "-", 1}));

TEST(DivideByZeroMessage, CarriesItsTextAndTitle) {
  const Session session("8 / 0 =");
  EXPECT_EQ(session.alert.last_text, "Can't divide by zero");
  EXPECT_EQ(session.alert.last_title, "Calculator");
}

// The failed division writes nothing to the accumulator, which still holds the 8 as typed, "8.",
// while the caption shows the normal form.
TEST(DivideByZeroMessage, ProcessingGoesOnAfterItReturns) {
  const Session session("8 / 0 +");
  const CalcState& state = session.calculator.State();
  EXPECT_EQ(session.alert.shown, 1);
  EXPECT_EQ(session.calculator.Caption(), "8");
  EXPECT_EQ(state.Accumulator, CalcValue(std::string_view("8.")));
  EXPECT_EQ(state.OperandCount, 1);
  EXPECT_EQ(state.PendingOperator, Operator::Add) << "the key just pressed becomes the pending operator";
}

// The readout at the moment the message is shown is the one before the key.
class ReadoutSpy final : public DivideByZeroAlert {
 public:
  void Show(std::string_view, std::string_view) override { caption_seen = calculator->Caption(); }
  // Set after construction, because the calculator takes the spy as its alert and so must be built
  // second. Show reads through it, so it has to be set before any key can divide by zero.
  const Calculator* calculator = nullptr;
  std::string caption_seen;
};

TEST(DivideByZeroMessage, IsShownBeforeTheReadoutChanges) {
  ReadoutSpy spy;
  Calculator calculator(spy);
  spy.calculator = &calculator;
  PressAll(calculator, "8 / 0 0 =");
  // Two zeros are typed so that the old readout "00." differs from any normalised text.
  EXPECT_EQ(spy.caption_seen, "00.");
  EXPECT_EQ(calculator.Caption(), "8");
}

// The state a sequence must leave behind, field by field, with the entry in its normal form after
// an operator key.
struct TransitionCase {
  std::string keys;
  int operand_count;
  KeyKind last_key_kind;
  Operator pending_operator;
  CalcValue accumulator;
  std::string entry_text;
};

void PrintTo(const TransitionCase& c, std::ostream* os) { *os << '"' << c.keys << '"'; }


class OperatorTransitions : public ::testing::TestWithParam<TransitionCase> {};

TEST_P(OperatorTransitions, LeaveTheState) {
  const TransitionCase& c = GetParam();
  const Session session(c.keys);
  const CalcState& state = session.calculator.State();
  EXPECT_EQ(state.OperandCount, c.operand_count) << "keys: " << c.keys;
  // Compared as words, so that a failure prints names instead of raw enum values.
  EXPECT_EQ(Word(state.LastKeyKind), Word(c.last_key_kind)) << "keys: " << c.keys;
  EXPECT_EQ(Word(state.PendingOperator), Word(c.pending_operator)) << "keys: " << c.keys;
  EXPECT_EQ(state.Accumulator, c.accumulator) << "keys: " << c.keys << ", holds \""
                                              << state.Accumulator.AsText() << "\"";
  EXPECT_EQ(state.EntryText, c.entry_text) << "keys: " << c.keys;
}

using V = CalcValue;
using std::string_view_literals::operator""sv;

// The accumulator column shows where the operand came from: V("5.") is text as typed, V(8.0) a
// computed number, and V("5") the normalised entry taken up again by a second operator key.
INSTANTIATE_TEST_SUITE_P(EveryRow, OperatorTransitions, ::testing::Values(
    // No first operand: the minus key signs the entry, others only set the operator.
    TransitionCase{"-", 0, KeyKind::Neg, Operator::Nothing, V(), "0"},
    TransitionCase{"+ -", 0, KeyKind::Neg, Operator::Add, V(), "0"},
    TransitionCase{"X", 0, KeyKind::Ops, Operator::Multiply, V(), "0"},
    TransitionCase{"- /", 0, KeyKind::Neg, Operator::Nothing, V(), "0"},
    // A number completes the first operand, kept as typed.
    TransitionCase{"5 +", 1, KeyKind::Ops, Operator::Add, V("5."sv), "5"},
    // A number completes the second: the pending operation runs.
    TransitionCase{"5 + 3 X", 1, KeyKind::Ops, Operator::Multiply, V(8.0), "8"},
    // After a first operand the minus key stands for the sign of the next.
    TransitionCase{"5 + -", 1, KeyKind::Neg, Operator::Add, V("5"sv), "-"},
    // ...but not after "=".
    TransitionCase{"5 = -", 1, KeyKind::Ops, Operator::Subtract, V("5"sv), "5"},
    TransitionCase{"5 + X", 1, KeyKind::Ops, Operator::Multiply, V("5"sv), "5"},
    // A key while the sign stands records nothing and takes "-" as first operand.
    TransitionCase{"5 + - X", 1, KeyKind::Neg, Operator::Add, V("-"sv), "-"}));

// The second and third X run products, 1E+200 and then 1E+300. The last one would be 1E+400,
// beyond a double, so that step is skipped and the 1E+300 stays.
TEST(FailingSteps, OverflowLeavesTheRunningResult) {
  const std::string big = Typed("1" + std::string(100, '0'));  // 1E+100
  Session session(big + "X " + big + "X " + big + "X");
  EXPECT_EQ(session.calculator.Caption(), "1E+300");
  PressAll(session.calculator, big + "=");
  EXPECT_EQ(session.calculator.Caption(), "1E+300");
  EXPECT_EQ(session.calculator.State().Accumulator.AsText(), "1E+300");
  PressAll(session.calculator, "2 =");
  EXPECT_EQ(session.calculator.Caption(), "2") << "\"=\" pending ends it";
}

// The largest double is written 1.79769313486232E+308, past the range; it still
// reads as the largest double, so the result shows its exponent and goes on.
TEST(LargestResult, KeepsItsExponentAndCanBeUsedAgain) {
  struct Case {
    std::string keys;
    std::string caption;
    std::string entry;
  };
  // 1E+308 times 1.7976931348623157 gives the largest double.
  const std::string largest =
      Typed("1" + std::string(308, '0')) + "X " + Typed("1.7976931348623157") + "= ";
  // An exponent part such as E+308 takes five of the 14 characters, leaving nine for the digits,
  // and a minus sign costs one digit more. Subtracting 1 changes nothing, since neighbouring
  // doubles of this size lie about 2E+292 apart.
  for (const Case& c : {
           Case{largest, "1.7976931E+308", "1.79769313486232E+308"},
           Case{"- " + largest, "-1.797693E+308", "-1.79769313486232E+308"},
           Case{largest + "/ 2 =", "8.9884656E+307", "8.98846567431158E+307"},
           Case{"- " + largest + "/ 2 =", "-8.988465E+307", "-8.98846567431158E+307"},
           Case{largest + "- 1 =", "1.7976931E+308", "1.79769313486232E+308"},
           Case{largest + "/ 1 0 0 0 =", "1.7976931E+305", "1.79769313486232E+305"},
           // Past the largest double the result stays as it was.
           Case{largest + "X 1 0 =", "1.7976931E+308", "1.79769313486232E+308"},
       }) {
    const Session session(c.keys);
    // The first 600 characters are nearly all typed zeros and are left out of the message. substr
    // throws when a text is shorter than that, so each sequence here has to contain the long
    // number.
    EXPECT_EQ(session.calculator.Caption(), c.caption) << "keys: ..." << c.keys.substr(600);
    EXPECT_EQ(session.calculator.EntryText(), c.entry) << "keys: ..." << c.keys.substr(600);
  }
}

// With 310 digits the entry is about 1.2E+309, which no double holds. It stays as text without its
// point, and the caption shows its first 14 digits. The addition is then skipped, but "=" becomes
// pending, so "6 =" starts afresh.
TEST(FailingSteps, EntryBeyondDoubleRangeIsKeptAsTyped) {
  const std::string digits = "12345678901234" + std::string(296, '5');  // 310 digits
  Session session(Typed(digits) + "+");
  EXPECT_EQ(session.calculator.Caption(), "12345678901234");
  EXPECT_EQ(session.calculator.EntryText(), digits);
  PressAll(session.calculator, "2 =");
  EXPECT_EQ(session.calculator.Caption(), "12345678901234") << "the addition has no first operand";
  EXPECT_EQ(session.calculator.EntryText(), digits);
  PressAll(session.calculator, "6 =");
  EXPECT_EQ(session.calculator.Caption(), "6");
}

// An operand that cannot be read as a number must not pass for zero: no message appears, and the
// skipped division leaves the 8.
TEST(FailingSteps, SecondOperandBeyondRangeIsNoZero) {
  const Session session("8 / " + Typed(std::string(310, '9')) + "=");
  EXPECT_EQ(session.alert.shown, 0);
  EXPECT_EQ(session.calculator.Caption(), "8");
}

// Both entries are 1E+300 with 301 digits. A quotient of 1 proves that both were read, because a
// skipped step would leave 1E+300 in the caption.
TEST(FailingSteps, LongestEntryThatFitsStillCounts) {
  const Session session(Typed("1" + std::string(300, '0')) + "/ 1 " + Typed(std::string(300, '0')) + "=");
  EXPECT_EQ(session.calculator.Caption(), "1");
}

}  // namespace
}  // namespace deskcalc::testing
