// The X side's entry: opens the display, shows the calculator and handles its
// events until the program is ended.
#include <cstdio>
#include <memory>

#include "window/side_entry.h"
#include "window/x11/calc_window.h"
#include "window/x11/event_loop.h"
#include "window/x11/x_connection.h"

extern "C" int deskcalc_run_on_x() {
  const std::unique_ptr<deskcalc::XConnection> x = deskcalc::XConnection::Open();
  if (!x) {
    const char* name = deskcalc::XConnection::DisplayName();
    if (name == nullptr || *name == '\0') {
      std::fputs("deskcalc: no display to open: DISPLAY is not set\n", stderr);
    } else {
      std::fprintf(stderr, "deskcalc: cannot open the display \"%s\"\n", name);
    }
    return 1;
  }
  deskcalc::EventLoop loop(*x);
  deskcalc::CalcWindow window(*x, loop);
  window.ShowAtStart();
  // The program ends only by the close box, Alt+F4 or the manager's close, at once.
  loop.RunUntil([] { return false; });
  return 0;
}
