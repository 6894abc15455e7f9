// One launch of a program under the benchmark's X server: started, seen mapped,
// and ended again when the Launch goes out of scope.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/clock.h"
#include "bench/map_watch.h"
#include "tests/x11/child_process.h"

namespace deskcalc::bench {

// Variables set for a launched program on top of the bench's own environment.
using Environment = std::vector<std::pair<std::string, std::string>>;

struct Program {
  std::string name;               // as printed in the table
  std::vector<std::string> argv;  // what is executed
  bool deskcalc = false;          // whether its face and keys are probed too
};

class Launch final {
 public:
  // Starts `program` with `environment`, its output appended to `log_path`, and
  // waits until its window is mapped. Throws std::runtime_error when it is not
  // mapped within the time allowed (the program is ended first).
  Launch(MapWatch& watch, const Program& program, const Environment& environment,
         const std::string& log_path);
  ~Launch();
  Launch(const Launch&) = delete;
  Launch& operator=(const Launch&) = delete;

  pid_t Pid() const { return child_->Pid(); }
  Window Client() const { return client_; }
  Clock::time_point Started() const { return started_; }
  Clock::time_point Mapped() const { return mapped_; }

 private:
  MapWatch& watch_;
  std::unique_ptr<x11test::Child> child_;
  Window client_ = x11test::kXNone;
  Clock::time_point started_{};
  Clock::time_point mapped_{};
};

}  // namespace deskcalc::bench
