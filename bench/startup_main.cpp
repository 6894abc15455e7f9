// bench/startup: starts its own Xvfb and openbox, launches deskcalc, xcalc,
// galculator, the floor program and its C++ twin in turn, and prints how fast each
// is on the screen and how much memory it holds, with deskcalc's ratios to each of
// them and each program's ratios to the floor.
//
//   startup [--launches N] [--key-cycles N] [--click-rounds N] [--clicks N] [--deskcalc PATH]
//           [--floor PATH] [--floor-c++ PATH] [--also NAME=PATH]...
// --also adds a program of your own to the comparison (e.g. a variant build of
// deskcalc; in the per-click rounds it is clicked as deskcalc is).
// Then, in rounds, what each click costs deskcalc (and the --also programs) and xcalc,
// and what the same clicks on the floor cost the X server: the bench's own share.
#include "tests/x11/xlib.h"
#include <unistd.h>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/clicks.h"
#include "bench/key_response.h"
#include "bench/map_watch.h"
#include "bench/report.h"
#include "bench/startup_samples.h"
#include "tests/x11/desktop.h"
#include "tests/x11/x_server.h"

namespace fs = std::filesystem;
namespace x11test = deskcalc::x11test;
using namespace deskcalc::bench;

namespace {

struct Options {
  int launches = 15;
  int key_cycles = 5;
  ClickOptions clicks;
  fs::path deskcalc;
  fs::path floor;
  fs::path floor_cxx;
  std::vector<std::pair<std::string, fs::path>> also;
};

Options ParseOptions(int argc, char** argv) {
  const fs::path here = fs::read_symlink("/proc/self/exe").parent_path();
  Options options;
  options.deskcalc = here / ".." / "window" / "deskcalc";
  options.floor = here / "floor";
  options.floor_cxx = here / "floor-c++";
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (i + 1 >= argc) throw std::invalid_argument("missing value after " + flag);
    const std::string value = argv[++i];
    if (flag == "--launches") {
      options.launches = std::stoi(value);
    } else if (flag == "--key-cycles") {
      options.key_cycles = std::stoi(value);
    } else if (flag == "--click-rounds") {
      options.clicks.rounds = std::stoi(value);
    } else if (flag == "--clicks") {
      options.clicks.clicks = std::stoi(value);
    } else if (flag == "--deskcalc") {
      options.deskcalc = value;
    } else if (flag == "--floor") {
      options.floor = value;
    } else if (flag == "--floor-c++") {
      options.floor_cxx = value;
    } else if (flag == "--also") {
      const std::size_t equals = value.find('=');
      if (equals == std::string::npos || equals == 0) throw std::invalid_argument("--also takes NAME=PATH");
      options.also.emplace_back(value.substr(0, equals), value.substr(equals + 1));
    } else {
      throw std::invalid_argument("unknown option " + flag);
    }
  }
  if (options.launches < 1) throw std::invalid_argument("--launches must be at least 1");
  if (options.key_cycles < 0) throw std::invalid_argument("--key-cycles must not be negative");
  if (options.clicks.rounds < 0) throw std::invalid_argument("--click-rounds must not be negative");
  if (options.clicks.clicks < 1) throw std::invalid_argument("--clicks must be at least 1");
  return options;
}

bool Executable(const fs::path& path) { return access(path.c_str(), X_OK) == 0; }

std::optional<fs::path> InPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t end = dirs.find(':', start);
    const fs::path candidate =
        fs::path(dirs.substr(start, end == std::string::npos ? end : end - start)) / name;
    if (Executable(candidate)) return candidate;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return std::nullopt;
}

// The programs to compare, deskcalc first; missing ones are named and left out.
std::vector<Program> Programs(const Options& options) {
  std::vector<Program> programs;
  auto add = [&](const std::string& name, const std::optional<fs::path>& path, bool deskcalc) {
    if (!path || !Executable(*path)) {
      std::cerr << "bench: " << name << " not found, left out\n";
      return;
    }
    programs.push_back({name, {fs::weakly_canonical(*path).string()}, deskcalc});
  };
  add("deskcalc", options.deskcalc, true);
  add("xcalc", InPath("xcalc"), false);
  add("galculator", InPath("galculator"), false);
  add("floor", options.floor, false);
  add("floor-c++", options.floor_cxx, false);
  for (const auto& [name, path] : options.also) add(name, path, false);
  return programs;
}

// Windows come and go under the bench's feet; a request on one that is gone is no fault.
int IgnoreVanishedWindows(Display*, XErrorEvent* error) {
  if (error->error_code != BadWindow && error->error_code != BadMatch &&
      error->error_code != BadDrawable) {
    std::fprintf(stderr, "bench: X error %d on request %d\n", error->error_code,
                 error->request_code);
  }
  return 0;
}

std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
  return text;
}

// The machine's load: others' work on it shows in every timing.
std::string LoadAverage() {
  std::ifstream file("/proc/loadavg");
  std::string one, five, fifteen;
  if (!(file >> one >> five >> fifteen)) return "unknown";
  return one + " " + five + " " + fifteen;
}

int Run(const Options& options) {
  const std::vector<Program> programs = Programs(options);
  if (programs.empty()) throw std::runtime_error("nothing to measure");

  char scratch_template[] = "/tmp/deskcalc-bench.XXXXXX";
  if (mkdtemp(scratch_template) == nullptr) throw std::runtime_error("cannot make a scratch folder");
  const fs::path scratch = scratch_template;
  fs::create_directory(scratch / "home");
  fs::create_directory(scratch / "run");

  RunInfo info;
  info.date = UtcNow();
  info.cores = static_cast<int>(std::thread::hardware_concurrency());
  info.launches = options.launches;
  info.display = "Xvfb 1024x768x24 with openbox";
  info.load_at_start = LoadAverage();

  // The server and openbox stay in the bench's process group: Ctrl+C ends them too.
  x11test::DesktopSession desktop(x11test::Desktop::Openbox, scratch.string(), {1024, 768},
                                  x11test::ProcessGroup::Callers);
  const x11test::XServer& session = desktop.Server();
  Display* display = session.Connection();
  XSetErrorHandler(IgnoreVanishedWindows);
  MapWatch watch(display);
  // Every program gets the same clean home, so none reads a desktop's settings,
  // and an empty runtime folder: deskcalc starts on X as it does on a desktop with
  // no Wayland compositor, having looked for one on the way.
  StartupProbe probe(display, watch,
                     {{"DISPLAY", session.Name()},
                      {"HOME", (scratch / "home").string()},
                      {"XDG_RUNTIME_DIR", (scratch / "run").string()},
                      {"WAYLAND_DISPLAY", ""}},
                     scratch.string());

  std::vector<Measured> results;
  for (const Program& program : programs) {
    // The first launch fills caches; it is not counted.
    if (program.deskcalc) {
      probe.LearnRestFace(program);
    } else {
      Samples discarded;
      probe.Measure(program, discarded);
    }
    results.push_back({program, {}});
  }
  for (int round = 0; round < options.launches; ++round) {
    for (std::size_t i = 0; i < results.size(); ++i) {
      // Each round starts with the next program, so none always follows the same one.
      Measured& m = results[(i + static_cast<std::size_t>(round)) % results.size()];
      probe.Measure(m.program, m.samples);
    }
    std::cerr << "bench: round " << round + 1 << " of " << options.launches << " done\n";
  }

  // A calculator that fails the key test still gets its start-up table.
  std::optional<KeyResponse> keys;
  if (programs.front().deskcalc && options.key_cycles > 0) {
    try {
      keys = MeasureKeyResponse(display, watch, probe, programs.front(), options.key_cycles);
    } catch (const std::runtime_error& error) {
      std::cerr << "bench: key response not measured: " << error.what() << "\n";
    }
  }
  // deskcalc first, then the --also programs (variant builds), then xcalc, then the
  // floor, clicked where deskcalc's keys lie: what the server spends on its clicks
  // is the bench's own.
  std::vector<ClickProgram> clicked;
  for (const Program& program : programs) {
    if (program.name == "galculator" || program.name == "floor-c++") continue;
    clicked.push_back({program, program.name == "xcalc" ? Keys::Xcalc : Keys::Deskcalc});
  }
  std::stable_partition(clicked.begin(), clicked.end(), [](const ClickProgram& p) { return p.program.name != "floor"; });
  std::stable_partition(clicked.begin(), clicked.end(), [](const ClickProgram& p) {
    return p.keys == Keys::Deskcalc && p.program.name != "floor";
  });
  std::vector<ClickResult> click_results;
  if (options.clicks.rounds > 0 && !clicked.empty() && clicked.front().program.deskcalc) {
    click_results = MeasureClicks(display, session.ServerPid(), watch, clicked, probe.Variables(), scratch.string(),
                                  options.clicks);
  }
  info.load_at_end = LoadAverage();
  info.face_read_ms = probe.FaceReadMs();
  PrintReport(std::cout, info, results, keys ? &*keys : nullptr);
  PrintClicks(std::cout, options.clicks, click_results);
  fs::remove_all(scratch);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(ParseOptions(argc, argv));
  } catch (const std::invalid_argument& error) {
    std::cerr << "startup: " << error.what()
              << "\nusage: startup [--launches N] [--key-cycles N] [--click-rounds N] [--clicks N] [--deskcalc PATH] [--floor PATH] [--floor-c++ PATH] [--also NAME=PATH]...\n";
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "startup: " << error.what() << "\n";
    return 1;
  }
}
