// The C++ floor of the Wayland bench: the floor's window again, from a C++ program
// linked with the shared C++ library (libstdc++, libgcc_s, libm), which it really
// calls: the window's title is a std::string, a failure a thrown exception. It
// shows what a C++ Wayland client pays before it does anything of its own.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "bench/wayland_floor_window.h"

namespace {

void ShowAndWait(const std::string& title) {
  if (!ShowFloorWindow(title.c_str())) throw std::runtime_error(title + ": no compositor with a shell answers");
}

}  // namespace

int main() {
  try {
    ShowAndWait(std::string("floor") + "-c++");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
