// The divide-by-zero message as the toolkit's modal alert: exclamation icon, the
// given title and text, one "OK" button. The calculator takes no input meanwhile.
#pragma once

#include <string_view>

#include "engine/calculator.h"

namespace deskcalc {

class FltkAlert final : public DivideByZeroAlert {
 public:
  void Show(std::string_view text, std::string_view title) override;
};

}  // namespace deskcalc
