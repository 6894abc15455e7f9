/*
 * Assigning a text over a held text refills it, while other assignments replace what was held, and
 * reading converts on demand without changing the value.
 */
#include "engine/calc_value.h"

#include "engine/conversions.h"

namespace deskcalc {

CalcValue& CalcValue::operator=(double number) {
  value_ = number;
  return *this;
}

CalcValue& CalcValue::operator=(std::string_view text) {
  if (auto* held = std::get_if<std::string>(&value_)) {
    held->assign(text);
  } else {
    value_ = std::string(text);
  }
  return *this;
}

std::optional<double> CalcValue::AsNumber() const {
  if (const auto* number = std::get_if<double>(&value_)) {
    return *number;
  }
  if (const auto* text = std::get_if<std::string>(&value_)) {
    // A text with no value, such as "-", gives no number here, whereas an empty value gives 0.
    return TextToNumber(*text);
  }
  return 0.0;
}

std::string CalcValue::AsText() const {
  if (const auto* number = std::get_if<double>(&value_)) {
    return NumberToText(*number);
  }
  if (const auto* text = std::get_if<std::string>(&value_)) {
    return *text;
  }
  return {};
}

}  // namespace deskcalc
