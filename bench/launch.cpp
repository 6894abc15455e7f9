/*
 * Times one launch from just before its child is created until its window is viewable, and ends it
 * on destruction.
 */
#include "bench/launch.h"

#include <chrono>
#include <stdexcept>

namespace deskcalc::bench {

Launch::Launch(MapWatch& watch, const Program& program, const Environment& environment,
               const std::string& log_path)
    : watch_(watch) {
  const x11test::ChildOptions options{.argv = program.argv, .environment = environment, .log_path = log_path};
  // Arm drops queued events, so it must run before the child can cause any.
  watch_.Arm();
  started_ = Clock::now();
  child_ = std::make_unique<x11test::Child>(options);
  const auto mapped = watch_.WaitMapped(started_ + std::chrono::seconds(20));
  if (!mapped) {
    // A constructor that throws gets no destructor call, so the child is ended here.
    child_->Stop();
    throw std::runtime_error(program.name + ": no window mapped within 20 s (see " + log_path +
                             ")");
  }
  client_ = mapped->client;
  mapped_ = mapped->at;
}

Launch::~Launch() {
  child_->Stop();
  // The next launch starts on a screen the window manager has finished tidying.
  watch_.WaitGone(client_, Clock::now() + std::chrono::seconds(5));
}

}  // namespace deskcalc::bench
