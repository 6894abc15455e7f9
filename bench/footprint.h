// A process's memory as the kernel counts it: what only it holds (USS) and all
// it has resident (RSS), from /proc/PID/smaps_rollup.
#pragma once

#include <sys/types.h>

#include <optional>

namespace deskcalc::bench {

struct Footprint {
  long uss_kib = 0;  // Private_Clean + Private_Dirty
  long rss_kib = 0;  // Rss
};

// Nothing when the process is gone or the file cannot be read.
std::optional<Footprint> ReadFootprint(pid_t pid);

}  // namespace deskcalc::bench
