// The floor of the start-up benchmark: the least an X program can do to put a
// 106 x 168 window on the screen. It maps the window and waits; it draws nothing.
#include <X11/Xlib.h>

#include <cstdio>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("floor: cannot open the display\n", stderr);
    return 1;
  }
  const int screen = DefaultScreen(display);
  const Window window =
      XCreateSimpleWindow(display, RootWindow(display, screen), 270, 102, 106, 168, 0,
                          BlackPixel(display, screen), WhitePixel(display, screen));
  XStoreName(display, window, "floor");
  XMapWindow(display, window);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
  }
}
