// Medians and spreads of the benchmark's samples, and ratios taken pair by
// pair (the i-th launch of one program against the i-th launch of another).
#pragma once

#include <vector>

namespace deskcalc::bench {

struct Spread {
  double median = 0;
  double min = 0;
  double max = 0;
  int count = 0;
};

// A sample that could not be taken is NaN; Summarize leaves such samples out.
Spread Summarize(std::vector<double> samples);

// a[i] / b[i] for every i both have; pairs with a NaN or a zero divisor are left out.
std::vector<double> PairRatios(const std::vector<double>& a, const std::vector<double>& b);

}  // namespace deskcalc::bench
