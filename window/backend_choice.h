// Which window system the calculator opens its window on. DESKCALC_BACKEND names
// one, "wayland" or "x11"; unset or empty, a Wayland compositor is tried when the
// environment names one (WAYLAND_DISPLAY, WAYLAND_SOCKET, or the default socket in
// XDG_RUNTIME_DIR) and X is used otherwise or when it does not answer. It reads the
// values it is handed; connecting is main's.
#pragma once

#include <optional>
#include <string>

namespace deskcalc {

enum class BackendAsked {
  Either,   // unset or empty: Wayland where there is a compositor, else X
  Wayland,  // Wayland only: no X when there is no compositor
  X11,      // X only
  Unknown,  // another value
};

// The variable that chooses, for --help, the manual and the messages.
inline constexpr const char* kBackendVariable = "DESKCALC_BACKEND";

BackendAsked ReadBackendVariable(const char* value);

// The socket a Wayland client connects to, as libwayland finds it: WAYLAND_DISPLAY
// ("wayland-0" when unset or empty) in XDG_RUNTIME_DIR, or WAYLAND_DISPLAY itself
// when it is an absolute path; nothing when the runtime folder is needed and
// unset (libwayland would then complain on stderr).
std::optional<std::string> WaylandSocketPath(const char* wayland_display, const char* runtime_dir);

}  // namespace deskcalc
