// Sees a newly started program's top-level window become viewable. Under a
// window manager the client is reparented into a frame, so "mapped" means the
// moment both the client and its frame are mapped: the first moment the window
// can be on the screen. The same rule holds for every program measured.
#pragma once

#include "tests/x11/xlib.h"

#include <optional>
#include <vector>

#include "bench/clock.h"

namespace deskcalc::bench {

struct MappedWindow {
  Window client = x11test::kXNone;  // the program's own top-level window
  Clock::time_point at{};           // when the bench read the event that made it viewable
};

class MapWatch final {
 public:
  // Watches the root window's children on `display` (which must outlive this).
  explicit MapWatch(Display* display);

  // Forgets windows seen so far and drops queued events: call just before a launch.
  void Arm();

  // The first client window the window manager framed since Arm() that became viewable.
  std::optional<MappedWindow> WaitMapped(Clock::time_point deadline);

  // Waits until `client` is gone or no longer viewable (the program ended).
  void WaitGone(Window client, Clock::time_point deadline);

 private:
  void Note(const XEvent& event);
  std::optional<Window> ViewableClient() const;

  Display* display_;
  Window root_;
  std::vector<Window> framed_;  // clients reparented away from the root since Arm()
};

// Waits up to `ms` for the X connection to have input; true when it has.
bool WaitForInput(Display* display, int ms);

}  // namespace deskcalc::bench
