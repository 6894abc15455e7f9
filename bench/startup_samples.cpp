/*
 * Runs one program per launch and turns its start times, window pictures and memory readings into
 * sample lists. LearnRestFace has to come before deskcalc is measured, because Measure compares
 * each later picture with the area and face stored there. A launch that throws is counted and
 * entered as NaN, which the functions in bench/stats.cpp leave out.
 */
#include "bench/startup_samples.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <thread>

#include "bench/footprint.h"

namespace deskcalc::bench {
namespace {

constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();

Area WholeWindow(Display* display, Window window) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0) return {};
  return {0, 0, attributes.width, attributes.height};
}

}  // namespace

StartupProbe::StartupProbe(Display* display, MapWatch& watch, Environment environment,
                           std::string log_dir)
    : display_(display),
      watch_(watch),
      environment_(std::move(environment)),
      log_dir_(std::move(log_dir)) {}

std::string StartupProbe::LogPath(const Program& program) const {
  return log_dir_ + "/" + program.name + ".log";
}

void StartupProbe::LearnRestFace(const Program& deskcalc) {
  const Launch launch(watch_, deskcalc, environment_, LogPath(deskcalc));
  std::this_thread::sleep_for(std::chrono::seconds(1));
  face_area_ = WholeWindow(display_, launch.Client());
  rest_face_ = Capture(display_, launch.Client(), face_area_);
  // WaitForPixels blanks the same corners in its own reads; without this, whatever lies behind the
  // window would decide whether the pictures match.
  MaskCorners(rest_face_, face_area_, kShapedCorner);
  if (rest_face_.pixels.empty()) throw std::runtime_error("cannot read deskcalc's face");
  face_read_ms_ = WaitReadCostMs(display_, launch.Client(), face_area_, rest_face_, kShapedCorner, 50);
}

void StartupProbe::Measure(const Program& program, Samples& samples) {
  try {
    const Launch launch(watch_, program, environment_, LogPath(program));
    samples.mapped_ms.push_back(MsBetween(launch.Started(), launch.Mapped()));
    if (program.deskcalc) {
      // The five seconds run from the launch's start, not from mapping. Before LearnRestFace the
      // stored face is empty, and no read can equal it.
      const auto painted =
          WaitForPixels(display_, launch.Client(), face_area_, rest_face_, kShapedCorner,
                        launch.Started() + std::chrono::seconds(5));
      samples.painted_ms.push_back(painted ? MsBetween(launch.Started(), *painted) : kMissing);
    }
    // Counting from mapping keeps the wait for painting out of the delay: mapped at 40 ms and
    // painted at 70 ms, memory is still read at about 1040 ms.
    std::this_thread::sleep_until(launch.Mapped() + std::chrono::seconds(1));
    const auto footprint = ReadFootprint(launch.Pid());
    samples.uss_kib.push_back(footprint ? static_cast<double>(footprint->uss_kib) : kMissing);
    samples.rss_kib.push_back(footprint ? static_cast<double>(footprint->rss_kib) : kMissing);
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "bench: %s\n", error.what());
    ++samples.failures;
    // When Launch itself throws, no list has been touched yet, so one NaN in each keeps later
    // launches at their own index.
    samples.mapped_ms.push_back(kMissing);
    if (program.deskcalc) samples.painted_ms.push_back(kMissing);
    samples.uss_kib.push_back(kMissing);
    samples.rss_kib.push_back(kMissing);
  }
}

}  // namespace deskcalc::bench
