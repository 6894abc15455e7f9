// The benchmark's printed tables: per program medians and spreads, deskcalc's
// ratios to each peer pair by pair, every program against the floor, the key
// response, the costs of a click.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "bench/clicks.h"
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
  std::string load_at_start;  // the 1, 5 and 15 minute load averages, from /proc/loadavg
  std::string load_at_end;
  double face_read_ms = 0;    // one read of deskcalc's whole window against its face (0: not measured)
};

// `results` holds deskcalc first when it was measured; `keys` is empty when it was not.
void PrintReport(std::ostream& out, const RunInfo& info, const std::vector<Measured>& results,
                 const KeyResponse* keys);

// The per-click table: each program's costs for a digit and for the clear key,
// deskcalc's ratios to each other program pair by pair (round i against round i),
// and the memory at scale 2. `results` holds deskcalc first. Where the floor was
// clicked too, each program's X server CPU less the floor's in the same round.
void PrintClicks(std::ostream& out, const ClickOptions& options, const std::vector<ClickResult>& results);

}  // namespace deskcalc::bench
