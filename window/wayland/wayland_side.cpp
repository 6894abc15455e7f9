// The Wayland side's entry: the calculator on the compositor the environment
// names, when one with a shell answers.
#include "window/side_entry.h"
#include "window/wayland/run_on_wayland.h"
#include "window/wayland/wayland_connection.h"

extern "C" void deskcalc_try_wayland() {
  if (const auto wayland = deskcalc::WaylandConnection::Open()) deskcalc::RunOnWayland(*wayland);
}
