// The start-up measurements: launch a program, time exec to mapped (and, for
// deskcalc, to its face fully painted), read its memory one second after mapping.
#pragma once

#include "tests/x11/xlib.h"

#include <string>
#include <vector>

#include "bench/launch.h"
#include "bench/map_watch.h"
#include "bench/window_image.h"

namespace deskcalc::bench {

// One entry per launch, in launch order; NaN where a launch failed.
struct Samples {
  std::vector<double> mapped_ms;
  std::vector<double> painted_ms;  // deskcalc only
  std::vector<double> uss_kib;
  std::vector<double> rss_kib;
  int failures = 0;
};

class StartupProbe final {
 public:
  // `display` and `watch` must outlive the probe.
  StartupProbe(Display* display, MapWatch& watch, Environment environment, std::string log_dir);

  // Launches deskcalc once and keeps its face, settled, as the picture a first
  // paint must reach. Throws std::runtime_error when it cannot.
  void LearnRestFace(const Program& deskcalc);

  // One launch of `program`, appended to `samples`.
  void Measure(const Program& program, Samples& samples);

  // The rest face's size, or an empty area before LearnRestFace.
  Area FaceArea() const { return face_area_; }
  // What one read of deskcalc's whole window and its comparison with the face
  // cost, median of reads made after LearnRestFace: the resolution of exec to face
  // painted, which is taken when the first read that shows the face has ended.
  double FaceReadMs() const { return face_read_ms_; }
  const Pixels& RestFace() const { return rest_face_; }
  const Environment& Variables() const { return environment_; }
  std::string LogPath(const Program& program) const;

 private:
  Display* display_;
  MapWatch& watch_;
  Environment environment_;
  std::string log_dir_;
  Area face_area_{};
  Pixels rest_face_;
  double face_read_ms_ = 0;
};

// How many pixels a side of each window corner the face comparison leaves out
// (the rounded shape shows what lies behind there).
inline constexpr int kShapedCorner = 8;

}  // namespace deskcalc::bench
