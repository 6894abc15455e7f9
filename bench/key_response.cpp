#include "bench/key_response.h"

#include "tests/x11/xlib.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "bench/screen_point.h"
#include "layout/key_table.h"

namespace deskcalc::bench {
namespace {

// Each release changes the readout ("1." "12." "12" "3." "15" "0.") and the
// cycle ends where it began, so every cycle shows the same pictures.
constexpr std::string_view kCycle = "12+3=C";


Area ReadoutArea() {
  const layout::PixelRect r = layout::ToPixels(layout::kReadout);
  return {r.x, r.y, r.w, r.h};
}

void Press(Display* display, ScreenPoint at) {
  XTestFakeMotionEvent(display, -1, at.x, at.y, CurrentTime);
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XSync(display, False);
  // Let the pressed face come and go before the release is timed.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
}

void Release(Display* display) {
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XFlush(display);
}

}  // namespace

KeyResponse MeasureKeyResponse(Display* display, MapWatch& watch, StartupProbe& probe,
                               const Program& deskcalc, int cycles) {
  const Launch launch(watch, deskcalc, probe.Variables(), probe.LogPath(deskcalc));
  const Window client = launch.Client();
  WaitForPixels(display, client, probe.FaceArea(), probe.RestFace(), kShapedCorner,
                Clock::now() + std::chrono::seconds(5));
  ScreenPoint window;
  Window child = x11test::kXNone;
  XTranslateCoordinates(display, client, DefaultRootWindow(display), 0, 0, &window.x, &window.y,
                        &child);
  const Area readout = ReadoutArea();

  // Learn what the readout shows after each key of the cycle, given time to settle.
  // A key that left the readout as it was would be timed at zero: refuse that.
  std::vector<Pixels> shown;
  Pixels before = Capture(display, client, readout);
  for (const char glyph : kCycle) {
    Press(display, KeyCentre(glyph, window));
    Release(display);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    shown.push_back(Capture(display, client, readout));
    if (shown.back().pixels.empty()) throw std::runtime_error("cannot read deskcalc's readout");
    if (shown.back() == before) {
      throw std::runtime_error(std::string("the key ") + glyph + " did not change the readout");
    }
    before = shown.back();
  }

  KeyResponse result;
  result.keys = kCycle;
  result.cycles = cycles;
  for (int cycle = 0; cycle < cycles; ++cycle) {
    for (std::size_t k = 0; k < kCycle.size(); ++k) {
      Press(display, KeyCentre(kCycle[k], window));
      const Clock::time_point released = Clock::now();
      Release(display);
      const auto seen = WaitForPixels(display, client, readout, shown[k], 0,
                                      released + std::chrono::seconds(2));
      result.ms.push_back(seen ? MsBetween(released, *seen)
                               : std::numeric_limits<double>::quiet_NaN());
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  result.capture_cost_ms = CaptureCostMs(display, client, readout, 500);
  return result;
}

}  // namespace deskcalc::bench
