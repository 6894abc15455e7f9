#include "engine/readout_format.h"

#include <optional>

#include "engine/conversions.h"

namespace deskcalc {
namespace {

constexpr std::size_t kLongestShownWhole = 13;
constexpr std::size_t kLongestCaption = 14;
// Characters of a long whole number from which its rewritten mantissa is cut.
constexpr std::size_t kMantissaSource = 9;

// An exponent text keeps its whole exponent part ("E", sign and digits)
// after as many leading characters as fill the caption: "1.23456789E+15",
// "1.2345678E+100". The digits that do not fit are cut, not rounded.
std::string ExponentCaption(const std::string& text, std::size_t mark) {
  const std::size_t exponent_length = text.size() - mark;
  return text.substr(0, kLongestCaption - exponent_length) + text.substr(mark);
}

// A whole number too long to show: its first digit (after the sign), ".",
// the next digits up to the 9th character, cut and not rounded, then "E+"
// and the count of its digits less one, its true magnitude.
std::string WholeNumberCaption(const std::string& text, bool positive) {
  const std::size_t lead = positive ? 1 : 2;
  return text.substr(0, lead) + "." + text.substr(lead, kMantissaSource - lead) + "E+" +
         std::to_string(text.size() - lead);
}

std::string CaptionOf(const std::string& text, std::optional<double> value) {
  if (text.size() <= kLongestShownWhole) {
    return text;
  }
  if (!value) {
    return text.substr(0, kLongestCaption);
  }
  if (const std::size_t mark = text.find('E'); mark != std::string::npos) {
    return ExponentCaption(text, mark);
  }
  const std::size_t point = text.find('.');
  // No point before the last character: a whole number.
  if (point == std::string::npos || point == text.size() - 1) {
    return WholeNumberCaption(text, *value > 0);
  }
  // Cut to 14 characters, a number whose sign and whole part run past the
  // 14th character would lose digits in front of the point and show a tenth
  // of its value ("-12345678901234.5" as "-1234567890123"): its whole part is
  // written like a long whole number instead, "-1.2345678E+13".
  if (point > kLongestCaption) {
    return WholeNumberCaption(text.substr(0, point), *value > 0);
  }
  return text.substr(0, kLongestCaption);
}

}  // namespace

void FormatReadout(std::string& entry_text, std::string& caption) {
  if (!entry_text.empty() && entry_text.back() == '.') {
    entry_text.pop_back();
  }
  if (const std::optional<double> number = TextToNumber(entry_text)) {
    entry_text = NumberToText(*number);
  }
  caption = CaptionOf(entry_text, TextToNumber(entry_text));
}

}  // namespace deskcalc
