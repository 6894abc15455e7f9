// The one clock every timing in the benchmark is read from. Monotonic, so a
// change of the wall clock during a run cannot bend a figure.
#pragma once

#include <chrono>

namespace deskcalc::bench {

using Clock = std::chrono::steady_clock;

inline double MsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace deskcalc::bench
