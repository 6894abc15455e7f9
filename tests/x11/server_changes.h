// Waiting on what a test's X server reports rather than on time: a change of the
// screen's pixels anywhere (DAMAGE on the root window, which a program drawing or
// a window mapping, moving or going away causes), a top-level window's map, move
// or resize, and a change of the root's properties. A wait re-checks its condition
// at each such report. It reads these reports only; it selects nothing else.
#pragma once

#include "tests/x11/xlib.h"

#include <chrono>
#include <functional>

namespace deskcalc::x11test {

class ServerChanges final {
 public:
  explicit ServerChanges(Display* display);  // throws std::runtime_error without DAMAGE
  ~ServerChanges();  // leaves the connection as it is
  ServerChanges(const ServerChanges&) = delete;
  ServerChanges& operator=(const ServerChanges&) = delete;

  // True once `condition` holds, checked now and again after each report; false
  // once `timeout` has passed without it. What the server reports to no client
  // here (a program that ends, a property of a window nobody here listens to) is
  // checked again after kQuietRecheck of no report at the latest.
  bool WaitUntil(std::chrono::milliseconds timeout, const std::function<bool()>& condition);

  static constexpr std::chrono::milliseconds kQuietRecheck{100};

 private:
  // Takes the reports that came in, and asks for the next one; whether there were any.
  bool TakeReports();

  Display* display_;
  Window root_;
  int damage_event_ = 0;
  Damage damage_ = 0;
};

}  // namespace deskcalc::x11test
