// libFuzzer entry: every input is a key sequence from a freshly started calculator,
// one key per byte; around every key the state must pass the checks of state_checks.h.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/calculator.h"
#include "fuzz/key_bytes.h"
#include "fuzz/state_checks.h"

namespace {

// Counts the messages; the text and title are fixed.
class CountingAlert final : public deskcalc::DivideByZeroAlert {
 public:
  void Show(std::string_view text, std::string_view title) override {
    if (text != "Can't divide by zero" || title != "Calculator") {
      std::fprintf(stderr, "deskcalc fuzz: unexpected message \"%.*s\" titled \"%.*s\"\n",
                   static_cast<int>(text.size()), text.data(), static_cast<int>(title.size()),
                   title.data());
      std::abort();
    }
    ++shown;
  }
  int shown = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace deskcalc;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  CountingAlert alert;
  Calculator calculator(alert);
  fuzz::KeySequenceChecker checker(calculator.State());
  for (std::size_t i = 0; i < size; ++i) {
    const Key key = fuzz::KeyOfByte(data[i]);
    const std::string_view keys = input.substr(0, i + 1);
    checker.BeforeKey(key, keys);
    alert.shown = 0;
    calculator.Press(key);
    checker.AfterKey(key, alert.shown, keys);
  }
  checker.AtEnd(input);
  return 0;
}
