// The seam through which the engine shows its one message: the modal
// divide-by-zero box. The engine knows nothing of how the box is drawn.
#pragma once

#include <string_view>

namespace deskcalc {

// The message the user sees when a division by zero is refused.
inline constexpr std::string_view kDivideByZeroText = "Can't divide by zero";
inline constexpr std::string_view kDivideByZeroTitle = "Calculator";

// Shows the modal divide-by-zero message and returns when the user dismisses it.
class DivideByZeroAlert {
 public:
  virtual ~DivideByZeroAlert() = default;
  virtual void Show(std::string_view text, std::string_view title) = 0;
};

}  // namespace deskcalc
