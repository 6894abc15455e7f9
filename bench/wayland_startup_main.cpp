// The Wayland start-up benchmark: deskcalc on its own Wayland window, the floor
// Wayland client (one 106 x 168 wl_shm buffer), the same from C++ and deskcalc
// through XWayland,
// launched in turn under one headless weston. For each launch: from just before
// exec to the compositor's first repaint that shows the window's first picture, as
// weston's timeline tells it (same clock, CLOCK_MONOTONIC), and USS one second on.
// Usage: wayland_startup [--launches N] [--deskcalc PATH] [--floor PATH] [--floor-c++ PATH]
#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "bench/footprint.h"
#include "bench/stats.h"
#include "tests/x11/child_process.h"
#include "tests/x11/fresh_home.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using deskcalc::x11test::Child;
using deskcalc::x11test::ChildOptions;
using deskcalc::x11test::Environment;
using deskcalc::x11test::Inherited;

namespace {

// Seconds on CLOCK_MONOTONIC, the clock of weston's timeline, so the two can be subtracted
// directly.
double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// weston's timeline, read as it grows: the surfaces it names and the times of
// their first picture's commit and of the repaint that showed it.
class Timeline final {
 public:
  // The file need not exist yet: NextLine opens it afresh on each call and reports no line until
  // there is one.
  explicit Timeline(std::string path) : path_(std::move(path)) {}

  // Waits up to `limit` for a new top-level surface whose name holds `name`,
  // committed after `since`; the times of its first commit and of the first
  // repaint after its damage was flushed to the output.
  std::optional<std::pair<double, double>> FirstFrame(const std::string& name, double since,
                                                      std::chrono::milliseconds limit) {
    // The limit is kept on steady_clock, while `since` and the results are seconds in the
    // timeline's clock.
    const auto until = std::chrono::steady_clock::now() + limit;
    std::optional<int> surface;
    std::optional<double> committed;
    // The search moves through three stages: a matching commit picks the surface, a flush of that
    // surface sets this flag, and the next finished repaint ends it. With a start at 100.000 s, a
    // commit at 100.010, a flush at 100.020 and a repaint finished at 100.026, the caller gets
    // 100.010 and 100.026, that is 10 ms and 26 ms.
    bool flushed = false;
    while (std::chrono::steady_clock::now() < until) {
      std::string line;
      if (!NextLine(line)) {
        std::this_thread::sleep_for(1ms);
        continue;
      }
      std::smatch m;
      // Names are stored before the time filter is reached and are kept between calls, because
      // later events give just the surface's number.
      if (std::regex_search(line, m, declared_)) {
        names_[std::stoi(m[1])] = m[2];
        continue;
      }
      if (!std::regex_search(line, m, event_)) continue;
      // The two numbers are seconds and nanoseconds: [12, 500000000] becomes 12.5.
      const double t = std::stod(m[1]) + std::stod(m[2]) * 1e-9;
      const std::string what = m[3];
      // Some events carry no surface, a case the pattern allows for; -1 then stands in, which no
      // declared id can equal since the pattern takes digits alone.
      const int id = m[4].matched ? std::stoi(m[4]) : -1;
      // Skips events left over from earlier launches, which may still be unread when this call
      // begins.
      if (t < since) continue;
      // Both texts must occur in the name, so other surfaces, such as a cursor's, do not start the
      // measurement. Once a surface is chosen it stays chosen for the rest of the call.
      if (!surface && what == "core_commit_damage" && names_[id].find("top-level window") != std::string::npos &&
          names_[id].find(name) != std::string::npos) {
        surface = id;
        committed = t;
      } else if (surface && what == "core_flush_damage" && id == *surface) {
        // A repaint that finishes before this flush may show the screen without the new picture,
        // so it is not accepted.
        flushed = true;
      } else if (flushed && what == "core_repaint_finished") {
        return std::make_pair(*committed, t);
      }
    }
    return std::nullopt;
  }

 private:
  // Gives the next complete line and moves the offset past it; on false the offset stays where it
  // was, so the same place is tried again.
  bool NextLine(std::string& line) {
    std::ifstream in(path_);
    in.seekg(offset_);
    // Reaching the end of the file while reading means the line has no newline yet and may be half
    // written. It is left for a later call, when the writer has finished it.
    if (!std::getline(in, line) || in.eof()) return false;
    offset_ = in.tellg();
    return true;
  }

  std::string path_;
  std::streamoff offset_ = 0;
  std::map<int, std::string> names_;
  const std::regex declared_{R"re(\{ "id":(\d+), "type":"weston_surface", "desc":"(.*)" \})re"};
  const std::regex event_{R"re("T":\[(\d+), (\d+)\], "N":"(\w+)"(?:, "ws":(\d+))?)re"};
};

// The three lists grow by one entry per counted round, so entry i of one program and entry i of
// another come from the same round.
struct Program {
  std::string name;
  std::vector<std::string> argv;
  Environment environment;
  std::string window;  // what its surface's name holds in the timeline
  std::vector<double> commit_ms;
  std::vector<double> presented_ms;
  std::vector<double> uss_kib;
};

// `format` must take exactly three doubles, in the order median, min, max: "%.1f [%.1f .. %.1f]"
// with 12.34, 10 and 15.26 gives "12.3 [10.0 .. 15.3]". A spread without samples prints as zeros.
std::string Cell(const deskcalc::bench::Spread& s, const char* format) {
  char text[128];
  std::snprintf(text, sizeof text, format, s.median, s.min, s.max);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  int launches = 15;
  std::string deskcalc = DESKCALC_PROGRAM;
  std::string floor = DESKCALC_WAYLAND_FLOOR;
  std::string floor_cxx = DESKCALC_WAYLAND_FLOOR_CXX;
  // Options are read in pairs; a last option without a value is ignored, and so is an unknown
  // option together with its value.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--launches") launches = std::stoi(argv[i + 1]);
    if (option == "--deskcalc") deskcalc = argv[i + 1];
    if (option == "--floor") floor = argv[i + 1];
    if (option == "--floor-c++") floor_cxx = argv[i + 1];
  }
  // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
  char scratch_template[] = "/tmp/deskcalc-wayland-bench.XXXXXX";
  if (mkdtemp(scratch_template) == nullptr) return 1;
  const fs::path scratch = scratch_template;
  const deskcalc::x11test::FreshHome home((scratch / "home").string());
  const std::string ini = home.ConfigFolder() + "/weston.ini";
  std::ofstream(ini) << "[core]\nidle-time=0\n[shell]\nbackground-color=0xff20a040\npanel-position=none\n"
                        "locking=false\nanimation=none\nstartup-animation=none\nclose-animation=none\n"
                        "focus-animation=none\n[input-method]\npath=\n";
  Child weston(ChildOptions{.argv = {"weston", "--backend=headless-backend.so", "--use-pixman", "--socket=bench",
                                     "--config=" + ini, "--width=1024", "--height=768", "--idle-time=0", "--debug",
                                     "--xwayland"},
                            .environment = home.For(""),
                            .log_path = (scratch / "weston.log").string(),
                            .inherited = Inherited::Nothing});
  const std::string socket = home.RuntimeFolder() + "/bench";
  // Waits at most 500 times 10 ms, about five seconds, and leaves the verdict to the check after
  // both waits.
  for (int i = 0; i < 500 && !fs::exists(socket); ++i) std::this_thread::sleep_for(10ms);
  std::string x_display;
  for (int i = 0; i < 500 && x_display.empty(); ++i) {
    // The log is read from its beginning on each try, so a line that was incomplete last time is
    // seen whole later.
    std::ifstream log(scratch / "weston.log");
    std::string line;
    std::smatch m;
    while (std::getline(log, line)) {
      if (std::regex_search(line, m, std::regex(R"(xserver listening on display (:\d+))"))) x_display = m[1];
    }
    if (x_display.empty()) std::this_thread::sleep_for(10ms);
  }
  if (!fs::exists(socket) || x_display.empty()) {
    std::cerr << "wayland_startup: weston did not start with XWayland; its log is in " << scratch << "\n";
    return 1;
  }
  const Environment wayland = home.For("", {{"WAYLAND_DISPLAY", "bench"}});
  // Started ahead of the first client, so that the clients' surfaces are declared in the log that
  // Timeline reads.
  Child timeline_reader(ChildOptions{.argv = {"weston-debug", "timeline"},
                                     .environment = wayland,
                                     .log_path = (scratch / "timeline.json").string(),
                                     .inherited = Inherited::Nothing});
  Timeline timeline((scratch / "timeline.json").string());

  // The quotes in the window texts matter: 'floor' with its closing quote does not occur in
  // 'floor-c++', whereas the bare word would match both.
  std::vector<Program> programs{
      {"deskcalc", {deskcalc}, wayland, "'Calculator' of org.example.deskcalc", {}, {}, {}},
      {"floor", {floor}, wayland, "'floor'", {}, {}, {}},
      {"floor-c++", {floor_cxx}, wayland, "'floor-c++'", {}, {}, {}},
      {"deskcalc on XWayland", {deskcalc}, home.For(x_display, {{"DESKCALC_BACKEND", "x11"}}), "'Calculator'", {}, {}, {}},
  };
  // A first launch of each fills the caches and is not counted; each round starts
  // with the next program.
  for (int round = 0; round <= launches; ++round) {
    for (std::size_t k = 0; k < programs.size(); ++k) {
      // Rotates the order by one each round: round 0 runs 0, 1, 2, 3 and round 1 runs 1, 2, 3, 0.
      // No program thus keeps the same neighbour in time or the same place in every round.
      Program& p = programs[(k + static_cast<std::size_t>(round)) % programs.size()];
      // Taken before the child is created, so the cost of starting the process is part of both
      // times.
      const double start = Now();
      Child child(ChildOptions{.argv = p.argv,
                               .environment = p.environment,
                               .log_path = (scratch / "client.log").string(),
                               .inherited = Inherited::Nothing});
      const auto frame = timeline.FirstFrame(p.window, start, 5000ms);
      // The second starts when FirstFrame returns, be it with a frame or after its five-second
      // limit, and the memory is read while the child has not yet been stopped.
      std::this_thread::sleep_for(1s);
      const auto footprint = deskcalc::bench::ReadFootprint(child.Pid());
      child.Stop();
      if (round == 0) continue;
      // A missing frame is entered as NaN instead of being skipped, which keeps the lists in step
      // for PairRatios.
      p.commit_ms.push_back(frame ? (frame->first - start) * 1e3 : NAN);
      p.presented_ms.push_back(frame ? (frame->second - start) * 1e3 : NAN);
      p.uss_kib.push_back(footprint ? static_cast<double>(footprint->uss_kib) : NAN);
    }
    if (round > 0) std::cerr << "wayland bench: round " << round << " of " << launches << " done\n";
  }
  timeline_reader.Stop();
  weston.Stop();

  std::cout << "Wayland start-up under weston " << "headless (1024x768, pixman, 60 Hz repaints), " << launches
            << " launches per program, alternated\n\n"
            << "| program | exec to first picture committed, ms | exec to first frame presented, ms | USS, KiB |\n"
            << "|---|---|---|---|\n";
  for (const Program& p : programs) {
    std::cout << "| " << p.name << " | "
              << Cell(deskcalc::bench::Summarize(p.commit_ms), "%.1f [%.1f .. %.1f]") << " | "
              << Cell(deskcalc::bench::Summarize(p.presented_ms), "%.1f [%.1f .. %.1f]") << " | "
              << Cell(deskcalc::bench::Summarize(p.uss_kib), "%.0f [%.0f .. %.0f]") << " |\n";
  }
  const Program& native = programs[0];
  std::cout << "\nRatios deskcalc / other, pair by pair: median [min .. max]\n\n"
            << "| other | first picture committed | first frame presented | USS |\n|---|---|---|---|\n";
  for (std::size_t k = 1; k < programs.size(); ++k) {
    const Program& other = programs[k];
    std::cout << "| " << other.name << " | "
              << Cell(deskcalc::bench::Summarize(deskcalc::bench::PairRatios(native.commit_ms, other.commit_ms)),
                     "%.2f [%.2f .. %.2f]")
              << " | "
              << Cell(deskcalc::bench::Summarize(deskcalc::bench::PairRatios(native.presented_ms, other.presented_ms)),
                     "%.2f [%.2f .. %.2f]")
              << " | "
              << Cell(deskcalc::bench::Summarize(deskcalc::bench::PairRatios(native.uss_kib, other.uss_kib)),
                     "%.2f [%.2f .. %.2f]")
              << " |\n";
  }
  fs::remove_all(scratch);
  return 0;
}
