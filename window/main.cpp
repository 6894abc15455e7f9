// Starts the calculator: opens the display, shows the one window and handles its
// events until the program is ended. Its only arguments are --help and --version.
#include <cstdio>
#include <optional>
#include <string_view>

#include "window/x11/calc_window.h"
#include "window/command_line.h"
#include "window/standard_files.h"
#include "window/x11/event_loop.h"
#include "window/x11/x_connection.h"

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
  deskcalc::HoldStandardFiles();
  if (const std::optional<int> status = AnswerCommandLine(argc, argv)) return *status;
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
