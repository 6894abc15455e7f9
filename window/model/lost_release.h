// Which pointer reports show that the mouse button holding one of the window's
// controls went up without its release reaching the window: the window system
// throws the release away when the window is hidden (another desktop, minimised)
// or a grab ends. The rule only; each window system's side makes the reports.
#pragma once

#include <cstdint>

namespace deskcalc {

enum class PointerReportKind {
  Hidden,     // the window was unmapped
  GrabEnded,  // the pointer's grab ended (the pointer left or came back for it)
  Crossing,   // the pointer left or came in otherwise
  Motion,
  Press,
  Release,
};

struct PointerReport {
  PointerReportKind kind = PointerReportKind::Motion;
  // The buttons down as the report came (bit n - 1 for button n), for the first
  // `known_buttons` buttons: beyond those the window system keeps no state.
  std::uint32_t down = 0;
  unsigned known_buttons = 0;
  unsigned button = 0;  // the button pressed or released (1 left, 2 middle, 3 right, ...)
};

// Whether `report` shows that `held` (1 left, 2 middle, 3 right, ...), the button
// holding a control, went up unseen.
[[nodiscard]] bool ReleaseLost(const PointerReport& report, unsigned held);

}  // namespace deskcalc
