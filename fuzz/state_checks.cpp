#include "fuzz/state_checks.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/conversions.h"
#include "fuzz/key_bytes.h"
#include "fuzz/reference_numbers.h"

namespace deskcalc::fuzz {
namespace {

constexpr std::size_t kLongestCaption = 14;
constexpr std::size_t kLongestWholeCaption = 13;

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

std::string Describe(const ObservedValue& value) {
  if (const auto* number = std::get_if<double>(&value)) return "number " + WriteNumber(*number);
  if (const auto* text = std::get_if<std::string>(&value)) return "text \"" + *text + "\"";
  return "empty";
}

void Print(const char* name, const ObservedState& s) {
  std::fprintf(stderr,
               "  %s: EntryText \"%s\" Caption \"%s\" LastKeyKind \"%s\" OperandCount %d "
               "PointEntered %d PendingOperator \"%s\" Accumulator %s\n",
               name, s.entry_text.c_str(), s.caption.c_str(), s.last_key_kind.c_str(),
               s.operand_count, s.point_entered ? 1 : 0, s.pending_operator.c_str(),
               Describe(s.accumulator).c_str());
}

// One key's check: the states around it, and the verdicts.
class KeyCheck {
 public:
  KeyCheck(const std::string& keys, const ObservedState& before, Key key,
           const ObservedState& after)
      : keys_(keys), before_(before), key_(key), after_(after) {}

  void Require(bool holds, const char* what) const {
    if (holds) return;
    std::fprintf(stderr, "deskcalc fuzz: after the keys \"%s\": %s\n", keys_.c_str(), what);
    Print("before the last key", before_);
    Print("after it", after_);
    std::abort();
  }

  void Run(int alerts_shown) const {
    Require(alerts_shown == (DivisionByZeroIsDue() ? 1 : 0),
            "the divide-by-zero message must be shown once for a division by zero, else never");
    Invariants();
    switch (FamilyOf(key_)) {
      case KeyFamily::Digit: DigitEffect(); break;
      case KeyFamily::Point: PointEffect(); break;
      case KeyFamily::Operator: OperatorEffect(); break;
      case KeyFamily::Clear: ClearEffect(); break;
    }
  }

 private:
  bool SecondOperandCompletes() const {
    return FamilyOf(key_) == KeyFamily::Operator && before_.last_key_kind == "NUMS" &&
           before_.operand_count == 1;
  }

  bool DivisionByZeroIsDue() const {
    if (!SecondOperandCompletes() || before_.pending_operator != "/") return false;
    const auto divisor = ReadNumber(before_.entry_text);
    return divisor && *divisor == 0;
  }

  void Invariants() const {
    const auto& kind = after_.last_key_kind;
    Require(kind == "NONE" || kind == "NUMS" || kind == "NEG" || kind == "OPS",
            "LastKeyKind must be NONE, NUMS, NEG or OPS");
    Require(after_.operand_count == 0 || after_.operand_count == 1, "OperandCount must be 0 or 1");
    Require(after_.caption.find(',') == std::string::npos, "the readout must never show a comma");
    if (kind == "NUMS") {
      Require(HasEntryShape(after_.entry_text, after_.point_entered),
              "a number being typed must read -digits. with digits after the point "
              "only once the point key was pressed");
      Require(after_.caption == after_.entry_text, "while a number is typed the readout shows it");
    }
    if (kind == "NONE") {
      Require(after_.caption == after_.entry_text, "after a reset the readout shows EntryText");
    }
    if (const auto* number = std::get_if<double>(&after_.accumulator)) {
      // The next operator key reads the result from its text.
      const std::optional<double> read_back = TextToNumber(NumberToText(*number));
      Require(read_back.has_value(), "a result, once written, reads back as a number");
      Require(read_back == ReadNumber(WriteNumber(*number)),
              "a written result reads back as the C library reads it");
    }
    if (after_.operand_count == 1) {
      const auto& op = after_.pending_operator;
      Require(op == "+" || op == "-" || op == "X" || op == "/" || op == "=",
              "with a first operand an operator must be pending");
      if (kind == "NEG") {
        Require(after_.entry_text == "-" && op != "=",
                "a sign after a first operand leaves \"-\" alone, with no \"=\" pending");
      }
    }
  }

  static bool HasEntryShape(std::string_view text, bool point_entered) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    const auto point = text.find('.');
    if (point == std::string_view::npos || point == 0) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (i != point && (text[i] < '0' || text[i] > '9')) return false;
    }
    return point_entered || point + 1 == text.size();
  }

  void DigitEffect() const {
    const char digit = SpellingOf(key_);
    std::string expected;
    if (before_.last_key_kind != "NUMS") {
      expected = std::string(before_.last_key_kind == "NEG" ? "-" : "") + digit + ".";
      Require(!after_.point_entered, "a new number starts before the point");
    } else if (before_.point_entered) {
      expected = before_.entry_text + digit;
    } else {
      expected = before_.entry_text.substr(0, before_.entry_text.size() - 1) + digit + ".";
    }
    Require(after_.entry_text == expected, "a digit key goes in front of the point, or after it");
    TypingKeyKeeps();
  }

  void PointEffect() const {
    const std::string expected = before_.last_key_kind == "NUMS" ? before_.entry_text
                                 : before_.last_key_kind == "NEG" ? "-0."
                                                                : "0.";
    Require(after_.entry_text == expected, "the point key starts 0. or -0., or changes nothing");
    Require(after_.point_entered, "the point key records the point");
    TypingKeyKeeps();
  }

  void TypingKeyKeeps() const {
    Require(after_.last_key_kind == "NUMS", "digit and point keys leave NUMS");
    Require(after_.operand_count == before_.operand_count, "typing leaves OperandCount");
    Require(after_.pending_operator == before_.pending_operator, "typing leaves the pending operator");
    Require(after_.accumulator == before_.accumulator, "typing leaves the Accumulator");
  }

  void ClearEffect() const {
    Require(after_.entry_text == "0." && after_.caption == "0.", "the clear key shows 0.");
    Require(after_.last_key_kind == "NONE" && after_.operand_count == 0 && !after_.point_entered &&
                after_.pending_operator == " ",
            "the clear key resets the state");
    Require(after_.accumulator == ObservedValue(0.0), "the clear key sets the Accumulator to 0");
  }

  bool MinusIsSign() const {
    if (key_ != Key::Subtract) return false;
    if (before_.operand_count == 0) return before_.last_key_kind != "NUMS" && before_.last_key_kind != "NEG";
    return before_.last_key_kind != "NUMS" && before_.pending_operator != "=";
  }

  void OperatorEffect() const {
    const bool neg = before_.last_key_kind == "NEG" || MinusIsSign();
    Require(after_.last_key_kind == (neg ? "NEG" : "OPS"), "an operator key leaves NEG or OPS");
    Require(after_.pending_operator == (neg ? before_.pending_operator : std::string(ValueText(key_))),
            "an operator key is recorded unless a sign stands");
    Require(after_.operand_count == (before_.last_key_kind == "NUMS" ? 1 : before_.operand_count),
            "a typed number becomes an operand");
    Require(after_.point_entered == before_.point_entered, "operator keys leave PointEntered");
    const ObservedValue accumulator = ExpectedAccumulator();
    Require(after_.accumulator == accumulator,
            "the Accumulator takes the typed text, or the exact result of the pending operation");
    Require(after_.entry_text == NormalisedEntry(WorkingTextBeforeReadout(accumulator)),
            "the working text is the typed number, the sign, or the result, rewritten by %.15G");
    ReadoutOfResult();
  }

  std::string WorkingTextBeforeReadout(const ObservedValue& accumulator) const {
    if (SecondOperandCompletes()) return AsText(accumulator);
    if (MinusIsSign()) return before_.operand_count == 0 ? "-" + before_.entry_text : "-";
    return before_.entry_text;
  }

  // The pending operation is worked out here in double precision from the texts.
  ObservedValue ExpectedAccumulator() const {
    if (!SecondOperandCompletes()) {
      const bool first_operand = before_.operand_count == 1 || before_.last_key_kind == "NUMS";
      return first_operand ? ObservedValue(before_.entry_text) : before_.accumulator;
    }
    return OperationResult();
  }

  ObservedValue OperationResult() const {
    const std::optional<double> a = ValueOf(before_.accumulator);
    const std::optional<double> b = ReadNumber(before_.entry_text);
    const std::string& op = before_.pending_operator;
    if (!b || (op != "=" && !a)) return before_.accumulator;
    double result = *b;
    if (op == "+") result = *a + *b;
    if (op == "-") result = *a - *b;
    if (op == "X") result = *a * *b;
    if (op == "/") {
      if (*b == 0) return before_.accumulator;
      result = *a / *b;
    }
    return std::isfinite(result) ? ObservedValue(result) : before_.accumulator;
  }

  static std::optional<double> ValueOf(const ObservedValue& value) {
    if (const auto* number = std::get_if<double>(&value)) return *number;
    if (const auto* text = std::get_if<std::string>(&value)) return ReadNumber(*text);
    return 0.0;
  }

  static std::string AsText(const ObservedValue& value) {
    if (const auto* number = std::get_if<double>(&value)) return WriteNumber(*number);
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return "";
  }

  // After an operator key the readout shows the working text, whole or shortened to
  // 14 characters, and a shortened number keeps its sign and magnitude, cut not rounded.
  void ReadoutOfResult() const {
    const std::string& entry = after_.entry_text;
    const std::string& caption = after_.caption;
    Require(caption.size() <= kLongestCaption, "the readout shows at most 14 characters");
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
    Require(entry == WriteNumber(*value), "a result is written as %.15G writes it");
    const auto shown = ReadNumber(caption);
    Require(shown.has_value(), "a long number is shown as a number");
    const double tolerance = 1e-6 * std::fabs(*value) + std::numeric_limits<double>::denorm_min();
    Require(std::fabs(*shown - *value) <= tolerance, "a long number is shown with its magnitude");
    Require(std::fabs(*shown) <= std::fabs(*value) && std::signbit(*shown) == std::signbit(*value),
            "a long number is cut, not rounded, and keeps its sign");
    const auto exponent = entry.find('E');
    if (exponent != std::string::npos) {
      Require(caption.ends_with(entry.substr(exponent)), "an exponent is shown whole");
    }
  }

  const std::string& keys_;
  const ObservedState& before_;
  Key key_;
  const ObservedState& after_;
};

}  // namespace

void KeySequenceChecker::Check(const ObservedState& before, Key key, const ObservedState& after,
                               int alerts_shown) {
  keys_ += SpellingOf(key);
  KeyCheck(keys_, before, key, after).Run(alerts_shown);
}

}  // namespace deskcalc::fuzz
