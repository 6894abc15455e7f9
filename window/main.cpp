// Starts the calculator: opens the display, shows the one window and handles its
// events until the program is ended. Its only arguments are --help and --version.
#include "window/calc_window.h"

#include <cstdio>
#include <optional>
#include <string_view>

#include <FL/Fl.H>
#include <FL/x.H>

#include "window/atom_batch.h"
#include "window/command_line.h"
#include "window/no_input_method.h"
#include "window/x11_desktop.h"

namespace {

// The answer to the command line when it asks for something other than the
// calculator: a status for main to return, or none when the calculator is to run.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv) {
  switch (deskcalc::ReadCommandLine(argc, argv)) {
    case deskcalc::CommandLineRequest::Run:
      return std::nullopt;
    case deskcalc::CommandLineRequest::Help: {
      const std::string_view usage = deskcalc::UsageText();
      std::fwrite(usage.data(), 1, usage.size(), stdout);
      return std::fflush(stdout) == 0 ? 0 : 1;
    }
    case deskcalc::CommandLineRequest::Version:
      std::fputs("deskcalc " DESKCALC_VERSION "\n", stdout);
      return std::fflush(stdout) == 0 ? 0 : 1;
    case deskcalc::CommandLineRequest::Refused:
      std::fputs("deskcalc: takes no arguments but --help or --version\n", stderr);
      return 2;
  }
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (const std::optional<int> status = AnswerCommandLine(argc, argv)) return *status;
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
