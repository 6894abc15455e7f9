/*
 * Checks the calculator key by key against a second set of rules that works out the expected state
 * separately from the engine. Rules moves the expected state forward by one key, and KeyCheck
 * compares it with the engine's state, printing both and aborting on the first difference. Typing
 * keys get cheap comparisons of text ends; the full comparison waits until an operator or clear
 * key is about to come, or until the input ends. For each key the order must be BeforeKey, the
 * press, then AfterKey, because the expected state is advanced in place.
 */
#include "fuzz/state_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

#include "engine/conversions.h"
#include "fuzz/key_bytes.h"
#include "fuzz/reference_numbers.h"

namespace deskcalc::fuzz {
namespace {

// These limits repeat the ones in readout_format.cpp, so a change to the caption length there has
// to be made here as well.
constexpr std::size_t kLongestCaption = 14;
constexpr std::size_t kLongestWholeCaption = 13;
// Characters at the end of a text that a typing key changes: a digit and the point.
constexpr std::size_t kTypedTail = 2;

enum class KeyFamily { Digit, Point, Operator, Clear };

KeyFamily FamilyOf(Key key) {
  switch (key) {
    case Key::Digit0: case Key::Digit1: case Key::Digit2: case Key::Digit3: case Key::Digit4:
    case Key::Digit5: case Key::Digit6: case Key::Digit7: case Key::Digit8: case Key::Digit9:
      return KeyFamily::Digit;
    case Key::Point: return KeyFamily::Point;
    case Key::Add: case Key::Subtract: case Key::Multiply: case Key::Divide: case Key::Equals:
      return KeyFamily::Operator;
    case Key::Clear: return KeyFamily::Clear;
  }
  std::abort();
}

std::string Describe(const ExpectedValue& value) {
  if (const auto* number = std::get_if<double>(&value)) return "number " + WriteNumber(*number);
  if (const auto* text = std::get_if<std::string>(&value)) return "text \"" + *text + "\"";
  return "empty";
}

// The kind is tested before AsNumber is called, because AsNumber also converts empty values and
// texts. A held number always reads back, so the NaN is just a filler.
std::string Describe(const CalcValue& value) {
  if (value.IsEmpty()) return "empty";
  if (value.IsText()) return "text \"" + value.AsText() + "\"";
  return "number " + WriteNumber(value.AsNumber().value_or(std::nan("")));
}

// The engine's value equals the expected one: kind, number, text character for character.
bool SameValue(const CalcValue& value, const ExpectedValue& expected) {
  if (const auto* number = std::get_if<double>(&expected)) {
    // The kind must match as well as the value, since AsNumber would also give 5 for the text "5".
    // The numbers are compared exactly, with no tolerance, though 0 and negative zero count as
    // equal.
    return value.IsNumber() && value.AsNumber() == *number;
  }
  if (const auto* text = std::get_if<std::string>(&expected)) {
    return value.IsText() && value.AsText() == *text;
  }
  return value.IsEmpty();
}

// The same kind of value, and the same number: what a typing key can check at no cost.
bool SameKindOfValue(const CalcValue& value, const ExpectedValue& expected) {
  if (const auto* number = std::get_if<double>(&expected)) {
    return value.IsNumber() && value.AsNumber() == *number;
  }
  // The characters are not compared here; WholeState does that before the next operator or clear
  // key, or at the end of the input.
  if (std::holds_alternative<std::string>(expected)) return value.IsText();
  return value.IsEmpty();
}

// Compares sizes and the last characters only: with length 2, "123." and "923." count as the same.
// The min keeps the subtraction from wrapping round when a text is shorter than the length.
bool SameTail(std::string_view a, std::string_view b, std::size_t length) {
  return a.size() == b.size() && a.substr(a.size() - std::min(length, a.size())) ==
                                     b.substr(b.size() - std::min(length, b.size()));
}

// "-12." passes at any time and "12.5" only once the point key was pressed. ".5" fails because a
// digit must come first, and "1.2.3" fails because the second point is not a digit.
bool HasEntryShape(std::string_view text, bool point_entered) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  const auto point = text.find('.');
  if (point == std::string_view::npos || point == 0) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i != point && (text[i] < '0' || text[i] > '9')) return false;
  }
  return point_entered || point + 1 == text.size();
}

// Reads a value by the same rules as CalcValue::AsNumber, empty as 0, but through ReadNumber, so a
// reading error in the engine's conversion shows up as a difference.
std::optional<double> ValueOf(const ExpectedValue& value) {
  if (const auto* number = std::get_if<double>(&value)) return *number;
  if (const auto* text = std::get_if<std::string>(&value)) return ReadNumber(*text);
  return 0.0;
}

std::string AsText(const ExpectedValue& value) {
  if (const auto* number = std::get_if<double>(&value)) return WriteNumber(*number);
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  return "";
}

// The checks of one moment: the state the rules expect, the engine's, the verdicts.
class KeyCheck {
 public:
  // The label names the moment the expected state belongs to, before or after the key, and is used
  // only in the failure report.
  KeyCheck(std::string_view keys, const ExpectedState& expected, const CalcState& engine,
           const char* label = "expected")
      : keys_(keys), expected_(expected), engine_(engine), label_(label) {}

  void Require(bool holds, const char* what) const {
    if (!holds) Fail(what);
  }

  // Prints what broke with both states, and aborts.
  [[noreturn, gnu::cold, gnu::noinline]] void Fail(const char* what) const {
    std::string spelled;
    // The keys are held as raw input bytes, and any byte picks some key, so each is mapped again
    // to print the key that was really pressed.
    for (const char byte : keys_) spelled += SpellingOf(KeyOfByte(static_cast<std::uint8_t>(byte)));
    std::fprintf(stderr, "deskcalc fuzz: after the keys \"%s\": %s\n", spelled.c_str(), what);
    const ExpectedState& s = expected_;
    std::fprintf(stderr,
                 "  %s: EntryText \"%s\" LastKeyKind \"%.*s\" "
                 "OperandCount %d PointEntered %d PendingOperator \"%.*s\" Accumulator %s\n",
                 label_, s.entry_text.c_str(), static_cast<int>(Word(s.last_key_kind).size()),
                 Word(s.last_key_kind).data(),
                 s.operand_count, s.point_entered ? 1 : 0,
                 static_cast<int>(Word(s.pending_operator).size()), Word(s.pending_operator).data(),
                 Describe(s.accumulator).c_str());
    const CalcState& e = engine_;
    std::fprintf(stderr,
                 "  engine now: EntryText \"%s\" Caption \"%s\" LastKeyKind \"%.*s\" "
                 "OperandCount %d PointEntered %d PendingOperator \"%.*s\" Accumulator %s\n",
                 e.EntryText.c_str(), e.Caption.c_str(),
                 static_cast<int>(Word(e.LastKeyKind).size()), Word(e.LastKeyKind).data(),
                 e.OperandCount, e.PointEntered ? 1 : 0,
                 static_cast<int>(Word(e.PendingOperator).size()), Word(e.PendingOperator).data(),
                 Describe(e.Accumulator).c_str());
    std::abort();
  }

  // Everything, the whole texts included; `expected_` is the state the engine is in.
  void WholeState() const {
    Scalars("the state");
    Require(engine_.EntryText == expected_.entry_text, "the working text is as the keys made it");
    Require(SameValue(engine_.Accumulator, expected_.accumulator),
            "the Accumulator is as the keys made it");
    Require(engine_.Caption.find(',') == std::string::npos, "the readout must never show a comma");
    // EnterDigit sets no limit on length, so a number being typed may run past 14 characters; the
    // limit holds once an operator key has formatted the readout.
    const bool typing_or_reset = kind() == KeyKind::Nums || kind() == KeyKind::Nothing;
    Require(engine_.Caption.size() <= kLongestCaption || typing_or_reset,
            "after an operator key the readout shows at most 14 characters");
    if (kind() == KeyKind::Nums) {
      Require(HasEntryShape(engine_.EntryText, engine_.PointEntered),
              "a number being typed must read -digits. with digits after the point "
              "only once the point key was pressed");
    }
    if (typing_or_reset) {
      Require(engine_.Caption == engine_.EntryText,
              "while a number is typed, or after a reset, the readout shows the working text");
    }
  }

  // The message, and the invariants of the state after any key.
  void Common(int alerts_shown, bool division_by_zero_is_due) const {
    Require(alerts_shown == (division_by_zero_is_due ? 1 : 0),
            "the divide-by-zero message must be shown once for a division by zero, else never");
    Invariants();
  }

  // A digit goes in front of the point, or after it once the point key was pressed;
  // the point key starts 0. or -0., or changes nothing. Only the end of the text
  // moves while a number goes on; a new number is short.
  void TypingKeyEffect(bool number_goes_on) const {
    Scalars("digit and point keys leave NUMS, the operand count and the pending operator, "
            "and only the point key records the point");
    // While a number goes on, "12." becomes "123." and only the last two characters differ from a
    // plain extension, so comparing those is enough. A new number replaces the whole text, so all
    // of it is compared.
    const std::size_t changed = number_goes_on ? kTypedTail : expected_.entry_text.size();
    Require(SameTail(engine_.EntryText, expected_.entry_text, changed),
            "a digit key goes in front of the point, or after it; the point key starts 0. "
            "or -0., or changes nothing");
    Require(SameTail(engine_.Caption, engine_.EntryText, changed),
            "while a number is typed the readout shows it");
    Require(SameKindOfValue(engine_.Accumulator, expected_.accumulator),
            "typing leaves the Accumulator");
  }

  void ClearEffect() const {
    Require(engine_.EntryText == "0." && engine_.Caption == "0.", "the clear key shows 0.");
    Scalars("the clear key resets the state");
    Require(SameValue(engine_.Accumulator, expected_.accumulator),
            "the clear key sets the Accumulator to 0");
  }

  void OperatorEffect(bool operation_carried_out) const {
    Require(kind() == expected_.last_key_kind, "an operator key leaves NEG or OPS");
    Require(engine_.PendingOperator == expected_.pending_operator,
            "an operator key is recorded unless a sign stands");
    Require(engine_.OperandCount == expected_.operand_count, "a typed number becomes an operand");
    Require(engine_.PointEntered == expected_.point_entered, "operator keys leave PointEntered");
    Require(SameValue(engine_.Accumulator, expected_.accumulator),
            "the Accumulator takes the typed text, or the exact result of the pending operation");
    Require(engine_.EntryText == expected_.entry_text,
            "the working text is the typed number, the sign, or the result, rewritten by %.15G");
    // After a refused division or an overflow the Accumulator may still hold the first operand's
    // text, which need not read as a number, so only a held number is required to read back.
    if (operation_carried_out && std::holds_alternative<double>(expected_.accumulator)) {
      // The working text is the result as NumberToText wrote it, and the next
      // operator key reads the result from it.
      const std::optional<double> read_back = TextToNumber(engine_.EntryText);
      Require(read_back.has_value(), "a result, once written, reads back as a number");
      Require(read_back == ReadNumber(expected_.entry_text),
              "a written result reads back as the C library reads it");
    }
    ReadoutOfResult();
  }

 private:
  KeyKind kind() const { return engine_.LastKeyKind; }

  void Scalars(const char* what) const {
    if (engine_.PointEntered == expected_.point_entered &&
        engine_.OperandCount == expected_.operand_count &&
        engine_.LastKeyKind == expected_.last_key_kind &&
        engine_.PendingOperator == expected_.pending_operator) {
      return;
    }
    // The message is built only on failure, so a passing key pays nothing for it. The pointer
    // stays valid because Fail does not return.
    const std::string message = std::string(what) +
                                ": PointEntered, OperandCount, LastKeyKind and PendingOperator "
                                "must be as the keys made them";
    Fail(message.c_str());
  }

  void Invariants() const {
    // The words are compared rather than the enumerators, so a change in what Word returns is
    // caught too.
    const std::string_view k = Word(kind());
    Require(k == "NONE" || k == "NUMS" || k == "NEG" || k == "OPS",
            "LastKeyKind must be NONE, NUMS, NEG or OPS");
    Require(engine_.OperandCount == 0 || engine_.OperandCount == 1, "OperandCount must be 0 or 1");
    if (engine_.OperandCount == 1) {
      const std::string_view op = Word(engine_.PendingOperator);
      Require(op == "+" || op == "-" || op == "X" || op == "/" || op == "=",
              "with a first operand an operator must be pending");
      if (kind() == KeyKind::Neg) {
        Require(engine_.EntryText == "-" && op != "=",
                "a sign after a first operand leaves \"-\" alone, with no \"=\" pending");
      }
    }
  }

  // After an operator key the readout shows the working text, whole or shortened to
  // 14 characters, and a shortened number keeps its sign and magnitude, cut not rounded.
  void ReadoutOfResult() const {
    const std::string& entry = engine_.EntryText;
    const std::string& caption = engine_.Caption;
    Require(caption.size() <= kLongestCaption, "the readout shows at most 14 characters");
    Require(caption.find(',') == std::string::npos, "the readout must never show a comma");
    if (entry.size() <= kLongestWholeCaption) {
      Require(caption == entry, "a working text of up to 13 characters is shown whole");
      return;
    }
    const auto value = ReadNumber(entry);
    if (!value) {
      Require(caption == entry.substr(0, kLongestCaption),
              "a text without a value shows its first 14 characters");
      return;
    }
    const auto shown = ReadNumber(caption);
    Require(shown.has_value(), "a long number is shown as a number");
    // The shortest mantissa belongs to a negative number with a three-digit exponent:
    // "-1.23456789012345E+100" is shown as "-1.234567E+100", six decimals, so the cut loses less
    // than one millionth of the value. The smallest subnormal is added because the product can
    // underflow to 0 for tiny values.
    const double tolerance = 1e-6 * std::fabs(*value) + std::numeric_limits<double>::denorm_min();
    Require(std::fabs(*shown - *value) <= tolerance, "a long number is shown with its magnitude");
    Require(std::fabs(*shown) <= std::fabs(*value) && std::signbit(*shown) == std::signbit(*value),
            "a long number is cut, not rounded, and keeps its sign");
    const auto exponent = entry.find('E');
    if (exponent != std::string::npos) {
      Require(caption.ends_with(entry.substr(exponent)), "an exponent is shown whole");
    }
  }

  std::string_view keys_;
  const ExpectedState& expected_;
  const CalcState& engine_;
  const char* label_;
};

// Only operator keys may be passed. The others are listed instead of covered by a default, so a
// compiler that warns about unhandled enumerators can point here when a key is added.
Operator OperatorOf(Key key) {
  switch (key) {
    case Key::Add: return Operator::Add;
    case Key::Subtract: return Operator::Subtract;
    case Key::Multiply: return Operator::Multiply;
    case Key::Divide: return Operator::Divide;
    case Key::Equals: return Operator::Equals;
    case Key::Digit0: case Key::Digit1: case Key::Digit2: case Key::Digit3: case Key::Digit4:
    case Key::Digit5: case Key::Digit6: case Key::Digit7: case Key::Digit8: case Key::Digit9:
    case Key::Point: case Key::Clear:
      break;
  }
  std::abort();
}

// An operator key after a typed number, with a first operand already there.
bool SecondOperandCompletes(const ExpectedState& before) {
  // For the keys 2 + 3 = this is false at "+", where no operand is counted yet, and true at "=",
  // where 3 has been typed after the first operand.
  return before.last_key_kind == KeyKind::Nums && before.operand_count == 1;
}

bool DivisionByZeroIsDue(const ExpectedState& before, bool second_operand_completes) {
  // The first operand plays no part, because the engine checks the divisor before it reads the
  // Accumulator.
  if (!second_operand_completes || before.pending_operator != Operator::Divide) return false;
  const auto divisor = ReadNumber(before.entry_text);
  // A typed "-0." also counts as zero, since negative zero compares equal to 0. A text without a
  // value is no zero divisor and is due no message.
  return divisor && *divisor == 0;
}

// The rules, applied to the expected state: what one key makes of it.
class Rules {
 public:
  explicit Rules(ExpectedState& state) : s_(state) {}

  void Digit(char digit) {
    if (s_.last_key_kind != KeyKind::Nums) {
      // A new number starts as the bare point, with the sign in front after a minus: "-." and the
      // digit 5 give "-5" and then "-5.". The engine inserts the sign last instead, with the same
      // result.
      s_.entry_text.assign(s_.last_key_kind == KeyKind::Neg ? "-" : "");
      s_.entry_text += '.';
      s_.point_entered = false;
    }
    if (s_.point_entered) {
      s_.entry_text += digit;
    } else {
      s_.entry_text.back() = digit;  // the point ends the text until the point key
      s_.entry_text += '.';
    }
    s_.last_key_kind = KeyKind::Nums;
  }

  void Point() {
    if (s_.last_key_kind == KeyKind::Neg) s_.entry_text.assign("-0.");
    else if (s_.last_key_kind != KeyKind::Nums) s_.entry_text.assign("0.");
    // Set also while a number goes on. The point already stands at the end of the text, so nothing
    // is added, and a second point key changes nothing.
    s_.point_entered = true;
    s_.last_key_kind = KeyKind::Nums;
  }

  void Clear() {
    s_.entry_text.assign("0.");
    // This must be the number 0 and not an empty value: both read as 0, but SameValue tells them
    // apart.
    s_.accumulator = 0.0;
    s_.point_entered = false;
    s_.operand_count = 0;
    s_.last_key_kind = KeyKind::Nothing;
    s_.pending_operator = Operator::Nothing;
  }

  // The pending operation is worked out here in double precision from the texts.
  void OperatorKey(Key key, bool second_operand_completes) {
    // Worked out first, because the lines below change the operand count and the last key kind
    // that it depends on. The working text is likewise kept aside and stored last, since the
    // operand and the result are read from the old one.
    const bool sign = MinusIsSign(key);
    std::string working;
    if (second_operand_completes) {
      s_.accumulator = OperationResult();
      // A result as %.15G writes it is already in the normal form: it reads back as a
      // number that %.15G writes the same way.
      const auto* number = std::get_if<double>(&s_.accumulator);
      // When the operation gave no result the Accumulator keeps the first operand as typed: 5 / 0
      // = leaves the text "5." there, and the working text becomes "5".
      working = number ? WriteNumber(*number) : NormalisedEntry(AsText(s_.accumulator));
    } else {
      const bool first_operand = s_.operand_count == 1 || s_.last_key_kind == KeyKind::Nums;
      // This also turns a result back into text: after 2 + 3 = the Accumulator is the number 5,
      // and a following "+" stores the text "5" in its place.
      if (first_operand) s_.accumulator = s_.entry_text;
      // With no operand yet, a minus on "0." gives "-0.", which is normalised to "0" because
      // negative zero is written without its sign. The sign survives in the last key kind, and the
      // next digit or point key puts it back.
      working = NormalisedEntry(!sign                  ? s_.entry_text
                                : s_.operand_count == 0 ? "-" + s_.entry_text
                                                       : "-");
    }
    // The engine counts to 2 and returns to 1 once the operation is done; only the count left
    // after the key is kept here.
    if (s_.last_key_kind == KeyKind::Nums) s_.operand_count = 1;
    // Once a sign stands, a further operator key neither removes it nor replaces the pending
    // operator; only a digit, point or clear key ends that state.
    if (s_.last_key_kind != KeyKind::Neg && !sign) {
      s_.last_key_kind = KeyKind::Ops;
      s_.pending_operator = OperatorOf(key);
    } else {
      s_.last_key_kind = KeyKind::Neg;
    }
    s_.entry_text = std::move(working);
  }

 private:
  // A minus is a sign as the first key and after 2 X, but subtracts right after a typed number.
  // After 2 = it also subtracts, because "=" leaves a result to subtract from.
  bool MinusIsSign(Key key) const {
    if (key != Key::Subtract || s_.last_key_kind == KeyKind::Nums) return false;
    if (s_.operand_count == 0) return s_.last_key_kind != KeyKind::Neg;
    return s_.pending_operator != Operator::Equals;
  }

  ExpectedValue OperationResult() const {
    const std::optional<double> a = ValueOf(s_.accumulator);
    const std::optional<double> b = ReadNumber(s_.entry_text);
    const Operator op = s_.pending_operator;
    // "=" takes the second operand alone, so a first operand without a value stops every operation
    // but that one.
    if (!b || (op != Operator::Equals && !a)) return s_.accumulator;
    double result = *b;
    switch (op) {
      case Operator::Add: result = *a + *b; break;
      case Operator::Subtract: result = *a - *b; break;
      case Operator::Multiply: result = *a * *b; break;
      case Operator::Divide:
        if (*b == 0) return s_.accumulator;
        result = *a / *b;
        break;
      case Operator::Equals: break;
      case Operator::Nothing: std::abort();  // a second operand comes only after an operator
    }
    // An overflow keeps the first operand, as in the engine. Both sides do the same double
    // arithmetic, which is why the results can be compared for equality.
    return std::isfinite(result) ? ExpectedValue(result) : s_.accumulator;
  }

  ExpectedState& s_;
};

}  // namespace

KeySequenceChecker::KeySequenceChecker(const CalcState& engine) : engine_(engine) {
  // The calculator must be freshly started, as its state is compared at once with the initial
  // expected state. It must also outlive the checker, which goes on looking at that state.
  KeyCheck("", expected_, engine_).WholeState();
}

void KeySequenceChecker::BeforeKey(Key key, std::string_view keys) const {
  const KeyFamily family = FamilyOf(key);
  // These keys can overwrite the working text and the Accumulator, so a difference left by typing
  // has to be found before the press.
  if (family == KeyFamily::Operator || family == KeyFamily::Clear) {
    // The keys passed in already include the one about to be pressed, so it is dropped from the
    // report; the sequence must not be empty.
    KeyCheck(keys.substr(0, keys.size() - 1), expected_, engine_).WholeState();
  }
}

void KeySequenceChecker::AfterKey(Key key, int alerts_shown, std::string_view keys) {
  // The expected state is worked out in place: a typing key copies no text.
  Rules rules(expected_);
  // The check refers to the expected state and does not copy it, so although it is built before
  // the rules run, it compares with the state they leave.
  const KeyCheck check(keys, expected_, engine_, "expected after the key");
  switch (FamilyOf(key)) {
    case KeyFamily::Digit:
    case KeyFamily::Point: {
      // Read before the rules run, since both typing rules set the last key kind to NUMS.
      const bool number_goes_on = expected_.last_key_kind == KeyKind::Nums;
      if (key == Key::Point) rules.Point();
      else rules.Digit(ValueText(key).front());
      check.Common(alerts_shown, false);
      check.TypingKeyEffect(number_goes_on);
      return;
    }
    case KeyFamily::Operator: {
      // The engine has handled the key by now, but its snapshot holds the text from before it, so
      // this comparison has to come before the rules replace the expected text.
      KeyCheck(keys, expected_, engine_, "expected before the key")
          .Require(engine_.EntrySnapshot.IsText() &&
                       engine_.EntrySnapshot.AsText() == expected_.entry_text,
                   "an operator key first keeps the working text as it was typed");
      // Both questions are about the state before the key, so they are answered before OperatorKey
      // changes it.
      const bool completes = SecondOperandCompletes(expected_);
      const bool division_by_zero_is_due = DivisionByZeroIsDue(expected_, completes);
      rules.OperatorKey(key, completes);
      check.Common(alerts_shown, division_by_zero_is_due);
      check.OperatorEffect(completes);
      return;
    }
    case KeyFamily::Clear:
      rules.Clear();
      check.Common(alerts_shown, false);
      check.ClearEffect();
      return;
  }
}

void KeySequenceChecker::AtEnd(std::string_view keys) const {
  // Input that ends in the middle of a number has had only its text ends compared so far, so the
  // whole state is checked once more.
  KeyCheck(keys, expected_, engine_).WholeState();
}

}  // namespace deskcalc::fuzz
