/*
 * Interprets environment values handed in as C strings: null and empty both count as unset, and
 * backend names must match exactly, so "X11" is Unknown.
 */
#include "window/backend_choice.h"

#include <string_view>

namespace deskcalc {

BackendAsked ReadBackendVariable(const char* value) {
  if (value == nullptr || *value == '\0') return BackendAsked::Either;
  const std::string_view asked = value;
  if (asked == "wayland") return BackendAsked::Wayland;
  if (asked == "x11") return BackendAsked::X11;
  return BackendAsked::Unknown;
}

std::optional<std::string> WaylandSocketPath(const char* wayland_display, const char* runtime_dir) {
  const std::string display = wayland_display != nullptr && *wayland_display != '\0' ? wayland_display : "wayland-0";
  // Needs no runtime folder, so it comes before that check; the default keeps `display` from being
  // empty, as front() requires.
  if (display.front() == '/') return display;
  if (runtime_dir == nullptr || *runtime_dir == '\0') return std::nullopt;
  return std::string(runtime_dir) + "/" + display;
}

}  // namespace deskcalc
