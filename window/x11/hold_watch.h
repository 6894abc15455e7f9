// The X events about one of the program's windows as the pointer reports the rule
// for a lost release reads (window/model/lost_release.h). Reading events only.
#pragma once

#include <optional>

#include "window/model/lost_release.h"
#include "window/x11/x_types.h"

namespace deskcalc {

// Nothing for an event of another window or one that tells nothing of the pointer.
[[nodiscard]] std::optional<PointerReport> PointerReportOf(const XEvent& event, XWindowId window);

}  // namespace deskcalc
