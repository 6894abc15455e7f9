/*
 * Judges from a single pointer report, keeping no state, whether a held button's release was
 * missed.
 */
#include "window/model/lost_release.h"

namespace deskcalc {

bool ReleaseLost(const PointerReport& report, unsigned held) {
  // Outside these bounds the mask tells nothing, so the button counts as still down; the 32 also
  // keeps the shift within the mask's width.
  const bool known = held >= 1 && held <= report.known_buttons && held <= 32;
  const bool up = known && (report.down & (std::uint32_t{1} << (held - 1))) == 0;
  switch (report.kind) {
    case PointerReportKind::Hidden:
    case PointerReportKind::GrabEnded:
      return true;
    case PointerReportKind::Crossing:
    case PointerReportKind::Motion:
    case PointerReportKind::Release:
      return up;
    case PointerReportKind::Press:
      // A press's state shows the buttons down before it.
      return report.button == held || up;
  }
  return false;
}

}  // namespace deskcalc
