// Digit and point keys: the number being typed, edited key by key and shown as it is.
#include <cassert>

#include "engine/calculator.h"
#include "engine/conversions.h"

namespace deskcalc {

void Calculator::EnterDigit(std::string_view digit_text) {
  assert(digit_text.size() == 1 && digit_text.front() >= '0' && digit_text.front() <= '9');
  std::string& entry = state_.EntryText;
  if (state_.LastKeyKind != KeyKind::Nums) {
    entry = DecimalSeparatorText();
    state_.PointEntered = false;
  }
  if (state_.PointEntered) {
    entry += digit_text;
  } else {
    // Until the point key is pressed the separator ends the text and the
    // digit goes in front of it: "12." then "123.".
    const std::size_t separator = entry.find(DecimalSeparatorText());
    assert(separator != std::string::npos);
    entry.resize(separator);
    entry += digit_text;
    entry += DecimalSeparatorText();
  }
  if (state_.LastKeyKind == KeyKind::Neg) {
    entry.insert(0, "-");
  }
  state_.LastKeyKind = KeyKind::Nums;
  state_.Caption = entry;
}

void Calculator::EnterPoint() {
  if (state_.LastKeyKind == KeyKind::Neg) {
    state_.Caption = FormatZero("-0.");
    state_.EntryText = state_.Caption;
  } else if (state_.LastKeyKind != KeyKind::Nums) {
    state_.Caption = FormatZero("0.");
    state_.EntryText = state_.Caption;
  }
  state_.PointEntered = true;
  state_.LastKeyKind = KeyKind::Nums;
}

}  // namespace deskcalc
