// Test helpers: key sequences written as the driver reads them ("7 + 2 =",
// "C" for clear) and an alert that records what it was asked to show.
#pragma once

#include <string>
#include <string_view>

#include "engine/calculator.h"

namespace deskcalc::testing {

class RecordingAlert final : public DivideByZeroAlert {
 public:
  void Show(std::string_view text, std::string_view title) override;

  int shown = 0;
  std::string last_text;
  std::string last_title;
};

// Presses every key of the blank-separated sequence; an unknown key fails the test.
void PressAll(Calculator& calculator, std::string_view sequence);

// The keys of a text typed digit by digit, blank-separated: "1 2 . 5".
std::string Typed(std::string_view digits);

// A fresh calculator with its alert, after a sequence.
struct Session {
  explicit Session(std::string_view sequence) { PressAll(calculator, sequence); }
  RecordingAlert alert;
  Calculator calculator{alert};
};

}  // namespace deskcalc::testing
