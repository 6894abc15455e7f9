/*
 * Reduces sample lists to a median with its range, and divides two lists launch by launch,
 * skipping missing values.
 */
#include "bench/stats.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace deskcalc::bench {

Spread Summarize(std::vector<double> samples) {
  // NaN has no place in the order std::sort relies on, so it must go first.
  std::erase_if(samples, [](double x) { return std::isnan(x); });
  if (samples.empty()) return {};
  std::sort(samples.begin(), samples.end());
  const std::size_t n = samples.size();
  // Sorted 1, 2, 3, 4 gives (2 + 3) / 2 = 2.5; sorted 2, 5, 9 gives 5.
  const double median =
      n % 2 == 1 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2.0;
  return {median, samples.front(), samples.back(), static_cast<int>(n)};
}

std::vector<double> PairRatios(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (!std::isnan(a[i]) && !std::isnan(b[i]) && b[i] != 0) ratios.push_back(a[i] / b[i]);
  }
  return ratios;
}

}  // namespace deskcalc::bench
