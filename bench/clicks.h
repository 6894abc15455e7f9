// What one key click costs once a calculator runs: its own CPU time and the X
// server's, read from /proc, and the X requests it sends, counted with the RECORD
// extension; for a digit key and for the clear key, program by program in
// interleaved rounds. Also each one's memory when drawn at scale 2.
#pragma once

#include "tests/x11/xlib.h"
#include <sys/types.h>

#include <string>
#include <vector>

#include "bench/launch.h"

namespace deskcalc::bench {

// Which kind of calculator a program is: where its keys lie.
enum class Keys {
  Deskcalc,  // the layout table, at scale 1
  Xcalc,     // the button grid of Debian's xcalc
};

struct ClickProgram {
  Program program;
  Keys keys = Keys::Deskcalc;
};

// Per click (press and release), one entry per round; NaN where a round failed.
struct ClickCosts {
  std::vector<double> program_us;  // the program's CPU time
  std::vector<double> server_us;   // the X server's
  std::vector<double> requests;
  std::vector<double> request_bytes;
  std::vector<double> events;  // delivered to the program
  std::vector<double> switches;  // the program's context switches
};

struct ClickResult {
  ClickProgram program;
  ClickCosts digit;
  ClickCosts clear;
  std::vector<double> uss_scale2_kib;  // one per round, read 1 s after mapping
};

struct ClickOptions {
  int rounds = 3;
  int clicks = 400;       // per key, per round, for the CPU times
  int traced_clicks = 50;  // per key, per round, for the request counts
};

// Runs `rounds` rounds; in each, every program is launched once on `display`
// (whose X server is `server_pid`) and clicked, each round starting with the next
// program. Scale 2 comes from setting Xft.dpi 192 on the root for that launch.
std::vector<ClickResult> MeasureClicks(Display* display, pid_t server_pid, MapWatch& watch,
                                       const std::vector<ClickProgram>& programs,
                                       const Environment& environment, const std::string& log_dir,
                                       const ClickOptions& options);

}  // namespace deskcalc::bench
