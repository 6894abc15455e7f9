#include "engine/conversions.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cfloat>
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

// The largest double written to 15 digits, 1.79769313486232E+308, rounds up
// past the range of a double: its digits and the exponent of the first.
constexpr std::string_view kLargestWrittenDigits = "179769313486232";
constexpr long kLargestWrittenExponent = 308;

// True for a number text beyond the range of a double whose value is still no
// larger than the largest double as NumberToText writes it.
bool IsWithinLargestWritten(std::string_view text) {
  if (LeadingDigitExponent(text) != kLargestWrittenExponent) {
    return false;
  }
  std::size_t compared = 0;
  for (const char c : text.substr(0, text.find('E'))) {
    if (!IsDigit(c) || (compared == 0 && c == '0')) {
      continue;  // the sign, the point and leading zeros
    }
    if (compared == kLargestWrittenDigits.size()) {
      if (c != '0') {
        return false;
      }
      continue;
    }
    if (c != kLargestWrittenDigits[compared]) {
      return c < kLargestWrittenDigits[compared];
    }
    ++compared;
  }
  return true;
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
    const bool negative = text.front() == '-';
    // Too small for a double: the nearest double is zero.
    if (LeadingDigitExponent(text) < 0) {
      return negative ? -0.0 : 0.0;
    }
    // The largest double's own text, and anything up to it, is the largest
    // double again, so a result that large can be used in the next operation.
    if (IsWithinLargestWritten(text)) {
      return negative ? -DBL_MAX : DBL_MAX;
    }
    return std::nullopt;  // too large: no value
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
