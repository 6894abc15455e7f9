/*
 * Feeds the named keys one by one to an engine of its own, with an alert that returns at once, and
 * hands back the caption it ends with.
 */
#include "tests/x11/engine_prediction.h"

#include "engine/calculator.h"
#include "tests/x11/calculator_app.h"
#include "layout/key_table.h"

namespace deskcalc::x11test {
namespace {

class DismissedAlert final : public DivideByZeroAlert {
 public:
  void Show(std::string_view, std::string_view) override {}
};

}  // namespace

std::string PredictedCaption(std::string_view sequence) {
  DismissedAlert alert;
  Calculator calculator(alert);
  while (!sequence.empty()) {
    const auto space = sequence.find(' ');
    const auto name = sequence.substr(0, space);
    // Leading or doubled spaces give empty names, which press nothing.
    if (!name.empty()) calculator.Press(layout::kKeys.at(KeyRow(name)).key);
    if (space == std::string_view::npos) break;
    sequence.remove_prefix(space + 1);
  }
  return calculator.Caption();
}

}  // namespace deskcalc::x11test
