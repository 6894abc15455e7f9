// The benchmark's printed table: per program medians and spreads, deskcalc's
// ratios to each peer pair by pair, the key response, and the targets.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "bench/key_response.h"
#include "bench/launch.h"
#include "bench/startup_samples.h"

namespace deskcalc::bench {

struct Measured {
  Program program;
  Samples samples;
};

struct RunInfo {
  std::string date;     // UTC, when the run began
  int cores = 0;
  int launches = 0;     // per program
  std::string display;  // what the programs ran on
};

// `results` holds deskcalc first when it was measured; `keys` is empty when it was not.
void PrintReport(std::ostream& out, const RunInfo& info, const std::vector<Measured>& results,
                 const KeyResponse* keys);

}  // namespace deskcalc::bench
