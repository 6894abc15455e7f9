// What the engine says the readout shows after a key sequence, worked in-process
// with the same key names the X server tests click. No X: the oracle the clicked
// readout is held against.
#pragma once

#include <string>
#include <string_view>

namespace deskcalc::x11test {

// The caption after the keys of `sequence` (CalculatorApp::Type's names) on a
// freshly started calculator; a division by zero's message counts as dismissed.
std::string PredictedCaption(std::string_view sequence);

}  // namespace deskcalc::x11test
