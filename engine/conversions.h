// Number <-> text conversions the engine works with. They never depend on the
// user's locale: the decimal separator is always ".". No rounding of results here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace deskcalc {

// The one decimal separator of every text the engine writes and reads.
[[nodiscard]] constexpr std::string_view DecimalSeparatorText() { return "."; }

// The number 0 written with a display pattern: "0." gives "0.", "-0." gives
// "-0." and "." gives the separator alone.
[[nodiscard]] std::string FormatZero(std::string_view pattern);

// Reads the whole text as a double, or nothing. Accepted: an optional "-",
// digits with at most one separator (at least one digit; leading zeros and a
// separator at the end allowed), then optionally "E", a sign and digits.
// Nothing else: no blanks, "+", "inf", "nan", hex or lowercase "e". A value
// beyond the range of a double fails, except one no larger than the largest
// double written to 15 digits (1.79769313486232E+308), which reads as the
// largest double with its sign: every text NumberToText writes reads back.
// A value too small for a double reads as the nearest double (0 or subnormal).
[[nodiscard]] std::optional<double> TextToNumber(std::string_view text);

// Writes a finite double as C's "%.15G" does in the C locale: 15 significant
// digits, trailing zeros and a bare point dropped, exponent form ("1E+15",
// "1.5E-07", "1E+100") below 1E-04 and from 1E+15. Negative zero gives "0".
[[nodiscard]] std::string NumberToText(double number);

}  // namespace deskcalc
