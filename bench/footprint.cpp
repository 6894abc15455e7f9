/*
 * Reads the kernel's summed memory map line by line and keeps the resident and private figures, in
 * KiB.
 */
#include "bench/footprint.h"

#include <fstream>
#include <sstream>
#include <string>

namespace deskcalc::bench {

std::optional<Footprint> ReadFootprint(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/smaps_rollup");
  if (!file) return std::nullopt;
  Footprint footprint;
  bool seen_rss = false;
  std::string line;
  while (std::getline(file, line)) {
    std::istringstream fields(line);
    std::string name;
    long kib = 0;
    // Skips lines that are not a name and a number, such as the address range at the top.
    if (!(fields >> name >> kib)) continue;
    if (name == "Rss:") {
      footprint.rss_kib = kib;
      seen_rss = true;
    } else if (name == "Private_Clean:" || name == "Private_Dirty:") {
      footprint.uss_kib += kib;
    }
  }
  // Without an Rss line the zeros would pass for a measurement.
  if (!seen_rss) return std::nullopt;
  return footprint;
}

}  // namespace deskcalc::bench
