#include "fuzz/reference_numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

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

}  // namespace

std::optional<double> ReadNumber(std::string_view text) {
  if (!HasNumberShape(text)) return std::nullopt;
  const std::string terminated(text);
  const double value = std::strtod(terminated.c_str(), nullptr);
  if (std::isinf(value)) return std::nullopt;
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
