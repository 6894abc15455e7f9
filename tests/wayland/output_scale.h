// A new scale for the one output of a compositor that offers the output
// configuration protocols (kde_output_management_v2 with kde_output_device_v2,
// which kwin gives only the clients its desktop files trust): the one output
// device found, a configuration made with its scale, applied, and the
// compositor's answer awaited. The change only: what the program makes of it is
// read off the screen.
#pragma once

#include <chrono>
#include <string>

namespace deskcalc::waylandtest {

// The output's scale set to `scale` (fractions too: 1.5). Throws std::runtime_error
// when the compositor offers neither protocol or not one output device, fails the
// configuration, or gives no answer within `timeout`.
void SetOutputScale(const std::string& socket, double scale, std::chrono::milliseconds timeout);

}  // namespace deskcalc::waylandtest
