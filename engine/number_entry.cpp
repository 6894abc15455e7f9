// Digit and point keys: the number being typed, edited key by key and shown as it is.
#include <cassert>

#include "engine/calculator.h"
#include "engine/conversions.h"

namespace deskcalc {

void Calculator::EnterDigit(std::string_view digitText) {
  assert(digitText.size() == 1 && digitText.front() >= '0' && digitText.front() <= '9');
  std::string& entry = state_.EntryText;
  if (state_.LastKeyKind != KeyKind::Nums) {
    entry = DecimalSeparatorText();
    state_.PointEntered = false;
  }
  if (state_.PointEntered) {
    entry += digitText;
  } else {
    // Until the point key is pressed the separator ends the text and the
    // digit goes in front of it: "12." then "123.".
    const std::size_t separator = entry.find(DecimalSeparatorText());
    assert(separator != std::string::npos);
    entry.resize(separator);
    entry += digitText;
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
