#include "fuzz/reference_numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace deskcalc::fuzz {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Skips a run of digits; returns how many there were.
std::size_t SkipDigits(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at - start;
}

// -digits[.digits][E(+|-)digits], the sign and the fraction optional.
bool HasNumberShape(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && text[at] == '-') ++at;
  if (SkipDigits(text, at) == 0) return false;
  if (at < text.size() && text[at] == '.') {
    ++at;
    SkipDigits(text, at);
  }
  if (at < text.size() && text[at] == 'E') {
    ++at;
    if (at == text.size() || (text[at] != '+' && text[at] != '-')) return false;
    ++at;
    if (SkipDigits(text, at) == 0) return false;
  }
  return at == text.size();
}

// For a text strtod finds too large: whether its value is at most the largest double
// written to 15 digits, 1.79769313486232E+308 (its significant digits, trailing zeros
// dropped, compare as texts when the first digit's exponent is the same).
bool IsAtMostLargestWritten(std::string_view text) {
  const std::size_t mark = std::min(text.find('E'), text.size());
  std::string all;  // the mantissa's digits, without its sign and point
  std::optional<std::size_t> whole_digits;
  for (const char c : text.substr(0, mark)) {
    if (c == '.') whole_digits = all.size();
    if (IsDigit(c)) all += c;
  }
  const std::size_t lead = all.find_first_not_of('0');
  if (lead == std::string::npos) return false;
  const auto whole = static_cast<long>(whole_digits.value_or(all.size()));
  long exponent = whole - 1 - static_cast<long>(lead);
  if (mark < text.size()) {
    long part = 0;
    for (const char c : text.substr(mark + 2)) part = std::min(part * 10 + (c - '0'), 100'000L);
    exponent += text[mark + 1] == '-' ? -part : part;
  }
  std::string digits = all.substr(lead);
  while (digits.back() == '0') digits.pop_back();
  return exponent == 308 && digits <= std::string("179769313486232");
}

}  // namespace

std::optional<double> ReadNumber(std::string_view text) {
  if (!HasNumberShape(text)) return std::nullopt;
  const std::string terminated(text);
  const double value = std::strtod(terminated.c_str(), nullptr);
  if (std::isinf(value)) {
    if (!IsAtMostLargestWritten(text)) return std::nullopt;
    return std::copysign(std::numeric_limits<double>::max(), value);
  }
  return value;
}

std::string WriteNumber(double value) {
  if (value == 0) return "0";
  char buffer[32];
  const int length = std::snprintf(buffer, sizeof buffer, "%.15G", value);
  return std::string(buffer, static_cast<std::size_t>(length));
}

std::string NormalisedEntry(std::string_view text) {
  if (!text.empty() && text.back() == '.') text.remove_suffix(1);
  const auto value = ReadNumber(text);
  return value ? WriteNumber(*value) : std::string(text);
}

}  // namespace deskcalc::fuzz
