// Starts the calculator: chooses the window system, opens its display, shows the
// one window and handles its events until the program is ended. Its only
// arguments are --help and --version; DESKCALC_BACKEND chooses Wayland or X.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include <sys/stat.h>

#include "window/backend_choice.h"
#include "window/command_line.h"
#include "window/side_entry.h"
#include "window/side_module.h"
#include "window/standard_files.h"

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

// Whether the environment names a Wayland compositor to try: a socket handed
// down, or one where libwayland looks that is there.
bool WaylandNamed() {
  const char* handed = std::getenv("WAYLAND_SOCKET");
  if (handed != nullptr && *handed != '\0') return true;
  const std::optional<std::string> path =
      deskcalc::WaylandSocketPath(std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_RUNTIME_DIR"));
  struct stat seen {};
  return path && stat(path->c_str(), &seen) == 0 && S_ISSOCK(seen.st_mode);
}

// On X, until the program ends; the status to return when there is no display
// or no X side.
int RunOnX() {
  const deskcalc::SideModule x(deskcalc::Side::X11);
  const auto run = reinterpret_cast<decltype(&deskcalc_run_on_x)>(x.Entry(kRunOnXEntry));
  return run != nullptr ? run() : 1;
}

// On Wayland until the program ends; returns true when no compositor with a
// shell answers, false when there is no Wayland side (told on stderr).
bool TryWayland() {
  const deskcalc::SideModule wayland(deskcalc::Side::Wayland);
  const auto run = reinterpret_cast<decltype(&deskcalc_try_wayland)>(wayland.Entry(kTryWaylandEntry));
  if (run == nullptr) return false;
  run();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  deskcalc::HoldStandardFiles();
  if (const std::optional<int> status = AnswerCommandLine(argc, argv)) return *status;
  const char* asked = std::getenv(deskcalc::kBackendVariable);
  switch (deskcalc::ReadBackendVariable(asked)) {
    case deskcalc::BackendAsked::Either:
      // A compositor that cannot be reached, or offers no shell, leaves it to X, silently.
      // A Wayland side missing is told, and the calculator shows on X all the same.
      if (WaylandNamed()) TryWayland();
      return RunOnX();
    case deskcalc::BackendAsked::Wayland:
      if (!TryWayland()) return 1;
      std::fprintf(stderr, "deskcalc: %s=wayland, but no Wayland compositor with a shell answers%s%s\n",
                   deskcalc::kBackendVariable, std::getenv("WAYLAND_DISPLAY") ? " at " : "",
                   std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "");
      return 1;
    case deskcalc::BackendAsked::X11:
      return RunOnX();
    case deskcalc::BackendAsked::Unknown:
      std::fprintf(stderr, "deskcalc: %s is \"%s\": it takes wayland or x11\n", deskcalc::kBackendVariable, asked);
      return 2;
  }
  return 2;
}
