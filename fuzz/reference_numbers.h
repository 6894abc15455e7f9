// The fuzzer's own reading and writing of the readout's numbers, made with the C
// library in the C locale (the fuzzer never changes it) and so independent of the
// engine's conversions, which must agree with them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace deskcalc::fuzz {

// The value of an entry text ("-12.50", "7.") or of a written number ("1.5E-07"),
// or nothing for any other text and for a value beyond the range of a double, except
// one up to the largest double written to 15 digits, which reads as the largest
// double. A value too small for a double reads as the nearest one, 0 or subnormal.
std::optional<double> ReadNumber(std::string_view text);

// The number as C's "%.15G" writes it, with negative zero written "0".
std::string WriteNumber(double value);

// What the readout formatting leaves as the working text: a final point removed,
// then the number rewritten in written form when the text has a value.
std::string NormalisedEntry(std::string_view text);

}  // namespace deskcalc::fuzz
