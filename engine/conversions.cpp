#include "engine/conversions.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <system_error>

namespace deskcalc {
namespace {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// True for the shapes TextToNumber accepts (see its comment in the header).
bool HasNumberShape(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') {
    ++i;
  }
  std::size_t digits = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (IsDigit(text[i])) {
      ++digits;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) {
    return false;
  }
  if (i == text.size()) {
    return true;
  }
  if (text[i] != 'E' || ++i == text.size() || (text[i] != '+' && text[i] != '-') ||
      ++i == text.size()) {
    return false;
  }
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) {
      return false;
    }
  }
  return true;
}

// The decimal exponent of the leading non-zero digit of a number text whose
// mantissa is not zero: 2 for "123.4", -3 for "0.0012", 5 for "1E+05".
// Only its sign is used (it tells an overflow from an underflow), so a huge
// exponent part is clamped.
long LeadingDigitExponent(std::string_view text) {
  const std::size_t mark = text.find('E');
  const std::string_view mantissa = text.substr(0, mark);
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  const std::size_t lead = mantissa.find_first_of("123456789");
  assert(lead != std::string_view::npos);
  long exponent = lead < point ? static_cast<long>(point - lead) - 1
                               : static_cast<long>(point) - static_cast<long>(lead);
  if (mark != std::string_view::npos) {
    constexpr long kClamp = 1'000'000;
    long part = 0;
    for (const char c : text.substr(mark + 2)) {
      part = std::min(part * 10 + (c - '0'), kClamp);
    }
    exponent += text[mark + 1] == '-' ? -part : part;
  }
  return exponent;
}

}  // namespace

std::string FormatZero(std::string_view pattern) {
  assert(pattern == "0." || pattern == "-0." || pattern == ".");
  std::string text;
  for (const char c : pattern) {
    if (c == '.') {
      text += DecimalSeparatorText();
    } else {
      text += c;
    }
  }
  return text;
}

std::optional<double> TextToNumber(std::string_view text) {
  if (!HasNumberShape(text)) {
    return std::nullopt;
  }
  double number = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number, std::chars_format::general);
  if (error == std::errc::result_out_of_range) {
    // Too small for a double: the nearest double is zero. Too large: no value.
    if (LeadingDigitExponent(text) < 0) {
      return text.front() == '-' ? -0.0 : 0.0;
    }
    return std::nullopt;
  }
  assert(error == std::errc{} && stop == end);
  return number;
}

std::string NumberToText(double number) {
  assert(std::isfinite(number));
  if (number == 0) {
    return "0";  // also for negative zero
  }
  // "%.15G" of a double needs at most 22 characters: "-1.23456789012345E-308".
  std::array<char, 32> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number,
                                          std::chars_format::general, 15);
  assert(error == std::errc{});
  std::string text(buffer.data(), end);
  if (const std::size_t mark = text.find('e'); mark != std::string::npos) {
    text[mark] = 'E';
  }
  return text;
}

}  // namespace deskcalc
