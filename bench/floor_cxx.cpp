// The C++ floor of the start-up benchmark: the floor's window again, from a C++
// program linked with the shared C++ library (libstdc++, libgcc_s, libm), which it
// really calls: the window's name is a std::string, a failure a thrown exception.
// It shows what a C++ program pays before it does anything of its own.
#include <X11/Xlib.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void ShowAndWait(const std::string& name) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) throw std::runtime_error(name + ": cannot open the display");
  const int screen = DefaultScreen(display);
  const Window window =
      XCreateSimpleWindow(display, RootWindow(display, screen), 270, 102, 106, 168, 0,
                          BlackPixel(display, screen), WhitePixel(display, screen));
  XStoreName(display, window, name.c_str());
  XMapWindow(display, window);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
  }
}

}  // namespace

int main() {
  try {
    ShowAndWait(std::string("floor") + "-c++");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
