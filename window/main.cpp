// Starts the calculator: opens the display, shows the one window and handles its
// events until the program is ended. It takes no command-line arguments.
#include "window/calc_window.h"

#include <cstdio>

#include <FL/Fl.H>
#include <FL/x.H>

#include "window/atom_batch.h"
#include "window/no_input_method.h"
#include "window/x11_desktop.h"

int main(int argc, char**) {
  if (argc > 1) {
    std::fputs("deskcalc: takes no arguments\n", stderr);
    return 2;
  }
  // Opened here, so that a missing display is a message rather than a toolkit abort.
  Display* display = deskcalc::X11Desktop::OpenDisplay();
  if (display == nullptr) {
    const char* name = deskcalc::X11Desktop::DisplayName();
    if (name == nullptr || *name == '\0') {
      std::fputs("deskcalc: no display to open: DISPLAY is not set\n", stderr);
    } else {
      std::fprintf(stderr, "deskcalc: cannot open the display \"%s\"\n", name);
    }
    return 1;
  }
  deskcalc::InternStartupAtoms(display);
  deskcalc::QuietAboutMissingInputMethod();
  fl_open_display(display);
  deskcalc::X11Desktop desktop(display);
  deskcalc::CalcWindow window(desktop, desktop.Scale());
  window.ShowAtStart();
  return Fl::run();
}
