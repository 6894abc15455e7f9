/*
 * Sorts the arguments into one of four requests and supplies the help text, printing nothing and
 * keeping no state.
 */
#include "window/command_line.h"

namespace deskcalc {

CommandLineRequest ReadCommandLine(int argc, const char* const* argv) {
  if (argc <= 1) return CommandLineRequest::Run;
  // Counted before any text is compared, so `--help --version` (argc 3) is refused, not answered
  // by its first word. With argc 0 or 1 the line above has returned, so argv[1] exists below.
  if (argc > 2) return CommandLineRequest::Refused;
  const std::string_view only = argv[1];
  if (only == "--help") return CommandLineRequest::Help;
  if (only == "--version") return CommandLineRequest::Version;
  return CommandLineRequest::Refused;
}

std::string_view UsageText() {
  return "Usage: deskcalc [--help | --version]\n"
         "A four-function desk calculator worked with the mouse. Without arguments it\n"
         "opens its window on the Wayland compositor that WAYLAND_DISPLAY names (or the\n"
         "default one), or else on the X display that DISPLAY names.\n"
         "DESKCALC_BACKEND=wayland or DESKCALC_BACKEND=x11 chooses one of the two.\n"
         "\n"
         "  --help     print this help and exit\n"
         "  --version  print the version and exit\n";
}

}  // namespace deskcalc
