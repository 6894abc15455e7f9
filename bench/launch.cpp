#include "bench/launch.h"

#include <chrono>
#include <stdexcept>

#include "bench/child_process.h"

namespace deskcalc::bench {

Launch::Launch(MapWatch& watch, const Program& program,
               const std::vector<std::string>& environment, const std::string& log_path)
    : watch_(watch) {
  SpawnOptions options;
  options.argv = program.argv;
  options.environment = environment;
  options.output_path = log_path;
  watch_.Arm();
  started_ = Clock::now();
  pid_ = Spawn(options);
  const auto mapped = watch_.WaitMapped(started_ + std::chrono::seconds(20));
  if (!mapped) {
    Stop(pid_);
    throw std::runtime_error(program.name + ": no window mapped within 20 s (see " + log_path +
                             ")");
  }
  client_ = mapped->client;
  mapped_ = mapped->at;
}

Launch::~Launch() {
  Stop(pid_);
  // The next launch starts on a screen the window manager has finished tidying.
  watch_.WaitGone(client_, Clock::now() + std::chrono::seconds(5));
}

}  // namespace deskcalc::bench
