// The one entry of each window system's side. Each side is a module of its own,
// loaded only when it is the one used, so that the other side's code and libraries
// are never mapped; main finds the entry by these names.
#pragma once

// On X until the program ends; the status to exit with when no display opens.
extern "C" int deskcalc_run_on_x();
inline constexpr const char* kRunOnXEntry = "deskcalc_run_on_x";

// On the Wayland compositor the environment names until the program ends; returns
// only when no compositor with a shell answers.
extern "C" void deskcalc_try_wayland();
inline constexpr const char* kTryWaylandEntry = "deskcalc_try_wayland";
