// The calculator engine: its state, number entry, operator keys and the readout's
// two texts. No window code: the outside sees the texts through EntryText() and
// Caption(), and the divide-by-zero message through the DivideByZeroAlert seam.
#pragma once

#include <string>
#include <string_view>

#include "key.h"

namespace deskcalc {

// Shows the modal divide-by-zero message and returns when the user dismisses it.
class DivideByZeroAlert {
 public:
  virtual ~DivideByZeroAlert() = default;
  virtual void Show(std::string_view text, std::string_view title) = 0;
};

class Calculator final {
 public:
  // The alert must outlive the calculator. The calculator starts reset.
  explicit Calculator(DivideByZeroAlert& alert);

  // One key release: calls exactly one of the operations below
  // (ClearAll for the clear key; the window re-applies its shape itself).
  void Press(Key key);

  void ResetCalculator();
  void ClearAll();
  void EnterDigit(std::string_view digitText);
  void EnterPoint();
  void ApplyOperator(std::string_view keyText);

  // The working text: the number being typed, or the last result in full.
  [[nodiscard]] const std::string& EntryText() const;
  // What the readout shows.
  [[nodiscard]] const std::string& Caption() const;

  // (The implementation adds the state record and a read-only view of it for tests.)
};

}  // namespace deskcalc
