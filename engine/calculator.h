// The calculator engine: its state, number entry, operator keys and the readout's
// two texts. No window code: the outside sees the texts through EntryText() and
// Caption(), and the divide-by-zero message through the DivideByZeroAlert seam.
// The words used here (entry text, caption, operand count, ...) are explained at
// the top of calc_state.h.
#pragma once

#include <string>
#include <string_view>

#include "engine/calc_state.h"
#include "engine/divide_by_zero_alert.h"
#include "engine/key.h"

namespace deskcalc {

class Calculator final {
 public:
  // The alert must outlive the calculator. The calculator starts reset,
  // showing "0.".
  explicit Calculator(DivideByZeroAlert& alert);

  // One key release: calls exactly one of the operations below
  // (ClearAll for the clear key; the window re-applies its shape itself).
  void Press(Key key);

  // Start-up state: nothing entered, no operator pending, the readout "0.".
  void ResetCalculator();
  // The clear key: the readout "0.", both operands the number 0, then reset.
  void ClearAll();
  // A digit key, "0" to "9": goes in front of the separator until the point
  // key is pressed, then at the end; a new number begins after other keys.
  void EnterDigit(std::string_view digit_text);
  // The point key: later digits go after the separator.
  void EnterPoint();
  // An operator key, "+", "-", "X", "/" or "=": collects operands, carries
  // out the pending operation, takes "-" as a sign where no number stands,
  // then normalises the working text and sets the caption.
  void ApplyOperator(std::string_view key_text);

  // The working text: the number being typed, or the last result in full.
  [[nodiscard]] const std::string& EntryText() const { return state_.EntryText; }
  // What the readout shows.
  [[nodiscard]] const std::string& Caption() const { return state_.Caption; }
  // The whole state, read-only, for tests and checks of its invariants.
  [[nodiscard]] const CalcState& State() const { return state_; }

 private:
  void CarryOutPendingOperation();

  DivideByZeroAlert& alert_;
  CalcState state_;
};

}  // namespace deskcalc
