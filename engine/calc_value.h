// A calculator value: empty, a number (double) or a text, and how it reads as
// either. It does no arithmetic; that belongs to the operator keys.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace deskcalc {

class CalcValue final {
 public:
  CalcValue() = default;
  explicit CalcValue(double number) : value_(number) {}
  explicit CalcValue(std::string_view text) : value_(std::string(text)) {}

  CalcValue& operator=(double number);
  // Reuses the held text's storage when it holds a text already.
  CalcValue& operator=(std::string_view text);

  [[nodiscard]] bool IsEmpty() const { return std::holds_alternative<std::monostate>(value_); }
  [[nodiscard]] bool IsNumber() const { return std::holds_alternative<double>(value_); }
  [[nodiscard]] bool IsText() const { return std::holds_alternative<std::string>(value_); }

  // Empty reads as 0, a text through TextToNumber (and fails with it).
  [[nodiscard]] std::optional<double> AsNumber() const;
  // Empty reads as "", a number through NumberToText.
  [[nodiscard]] std::string AsText() const;

  friend bool operator==(const CalcValue&, const CalcValue&) = default;

 private:
  std::variant<std::monostate, double, std::string> value_;
};

}  // namespace deskcalc
