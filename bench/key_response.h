// The calculator's answer to a key: from the XTest release of the mouse button
// on a key to the readout's new pixels being on the screen.
#pragma once

#include "tests/x11/xlib.h"

#include <string>
#include <vector>

#include "bench/startup_samples.h"

namespace deskcalc::bench {

struct KeyResponse {
  std::vector<double> ms;       // one per timed key, NaN when the readout never showed it
  double capture_cost_ms = 0;   // one XGetImage of the readout: the resolution of each figure
  std::string keys;             // the key cycle, as glyphs
  int cycles = 0;
};

// Launches deskcalc through `probe` and clicks the key cycle `cycles` times.
// Throws std::runtime_error when deskcalc cannot be launched or its readout read.
KeyResponse MeasureKeyResponse(Display* display, MapWatch& watch, StartupProbe& probe,
                               const Program& deskcalc, int cycles);

}  // namespace deskcalc::bench
