// What the program's protocol log (WAYLAND_DEBUG=client) tells of its outputs: the
// wl_output objects it bound, in the order the compositor offered them, where each
// lies, the one its window's surface entered last, and whether it let one go. Reading only: the
// log is the program's, as it stands when read.
#pragma once

#include <string>
#include <vector>

namespace deskcalc::waylandtest {

// The object ids ("10" for wl_output@10) of the outputs bound, first to last. An
// id the program freed may come again for a later output: each bind is listed.
std::vector<std::string> BoundOutputs(const std::string& log);

// The left edge of output `id` on the desktop, as its geometry last told; -1
// before it told any.
int OutputLeft(const std::string& log, const std::string& id);

// The output the window's surface entered last; "" before any.
std::string LastEntered(const std::string& log);

// Whether, after the compositor took back the global bound as `id`, the program
// released its object.
bool LetGo(const std::string& log, const std::string& id);

}  // namespace deskcalc::waylandtest
