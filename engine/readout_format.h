// Turns the working text into its normal form and derives the readout's
// caption of at most 14 characters. Run at the end of every operator key only.
#pragma once

#include <string>

namespace deskcalc {

// Normalises entry_text (drops a final point, rewrites it as NumberToText
// does when it has a value) and sets caption: texts of up to 13 characters
// whole, longer ones cut to 14 characters or rewritten in a 14-character
// exponent form. Running it twice gives the same texts as running it once.
void FormatReadout(std::string& entry_text, std::string& caption);

}  // namespace deskcalc
