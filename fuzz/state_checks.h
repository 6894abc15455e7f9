// Checks, key after key, that a sequence of keys leaves the engine sound: the state's
// invariants, each key's effect, a readout that tells the truth about the working
// number, and the divide-by-zero message shown exactly when a division by zero is due.
// A broken check prints the keys so far, what broke and both states, then aborts.
#pragma once

#include <string>

#include "engine/key.h"
#include "fuzz/observed_state.h"

namespace deskcalc::fuzz {

class KeySequenceChecker final {
 public:
  // `before` and `after` are the states around one press of `key`, during which the
  // message was shown `alerts_shown` times.
  void Check(const ObservedState& before, Key key, const ObservedState& after, int alerts_shown);

 private:
  std::string keys_;  // the sequence so far, as the key driver spells it
};

}  // namespace deskcalc::fuzz
