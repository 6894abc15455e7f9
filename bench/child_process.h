// Starting and ending the programs the benchmark runs (X server, window manager,
// the programs measured). Only process handling: nothing here talks to X.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace deskcalc::bench {

struct SpawnOptions {
  std::vector<std::string> argv;         // argv[0] is looked up in PATH when it has no '/'
  std::vector<std::string> environment;  // "NAME=value" entries, the child's whole environment
  std::string output_path = "/dev/null"; // stdout and stderr go here (appended)
  int keep_fd = -1;                      // a descriptor the child keeps open, or -1
  // A group of its own lets Stop end the program's helpers with it. Left in the
  // bench's group, the child ends with the bench on Ctrl+C (the X server, the manager).
  bool own_group = true;
};

// Starts the program; throws std::runtime_error when it cannot.
pid_t Spawn(const SpawnOptions& options);

// Asks the process (and its group, when `own_group`) to end, waits for it, and
// kills it when it lingers.
void Stop(pid_t pid, bool own_group = true);

// True while the process has not exited (it is reaped when it has).
bool Running(pid_t pid);

// This process's environment with NAME set to value.
std::vector<std::string> EnvironmentWith(const std::vector<std::pair<std::string, std::string>>& overrides);

}  // namespace deskcalc::bench
