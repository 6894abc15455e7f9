// A tiling manager that gives the calculator another size: i3 tiling it (what
// its stock Alt+Shift+space toggles). The program asks once for its own size;
// when the manager insists, the manager wins: the program draws its face at the
// top-left of the larger window and rests, with a handful of requests for the
// change, not a loop of them (counted in the requests xtrace sees, over a couple
// of seconds: never a time). Floating again, it takes its own size back.

#include "tests/x11/calculator_test.h"

#include "tests/x11/xlib.h"
#include <sys/wait.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "art/pictures.h"
#include "tests/x11/request_trace.h"
#include "tests/x11/picture_image.h"

namespace deskcalc::x11test {
namespace {

// How long the requests after a change are counted: a loop of them would send
// thousands in that time. A fixed wait: the check is that nothing more comes.
constexpr std::chrono::seconds kWatched{2};

// The tiling manager: i3, driven through i3-msg.
class Tiling : public CalculatorTest, public ::testing::WithParamInterface<Desktop> {
 protected:
  // Runs i3-msg with `command` for the test's i3; true when it succeeded.
  bool I3Msg(const std::string& command) {
    Child msg(ChildOptions{.argv = {"i3-msg", command},
                           .environment = {{"DISPLAY", Server().Name()}},
                           .log_path = Server().LogDir() + "/i3-msg.log",
                           .keep_fd = -1});
    const auto status = msg.WaitExit(kWaitLimit);
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
  }

  // The program's requests traced so far, and of them the ones named `request`.
  int Requests(const char* request = nullptr) const {
    const std::vector<TraceLine> lines = ReadTrace(trace_);
    if (request != nullptr) return CountRequests(lines, request);
    int count = 0;
    for (const TraceLine& line : lines) count += line.from_client ? 1 : 0;
    return count;
  }

  // The face's pixels within its outline, the readout and the close box apart, at
  // the top-left of the window.
  ::testing::AssertionResult FaceAtTopLeft() {
    const Image face = FromPicture(art::Face());
    const std::vector<bool> beyond = BeyondOutline(face);
    const auto readout = layout::ToPixels(layout::kReadout);
    const auto strip = layout::ToPixels(layout::kTitleStrip);
    auto close = layout::ToPixels(layout::kCloseBox);
    close.x += strip.x;
    close.y += strip.y;
    const auto inside = [](const layout::PixelRect& r, int x, int y) {
      return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
    };
    std::optional<Image> seen;
    std::string differs;
    const bool drawn = WaitUntil(kWaitLimit, [&] {
      seen = GrabWindow(Connection(), App().Client(), 0, 0, face.width, face.height);
      if (!seen) return false;
      for (int y = 0; y < face.height; ++y) {
        for (int x = 0; x < face.width; ++x) {
          if (beyond[static_cast<std::size_t>(y * face.width + x)] || inside(readout, x, y) || inside(close, x, y)) {
            continue;
          }
          if (seen->At(x, y) != face.At(x, y)) {
            differs = "pixel " + std::to_string(x) + "," + std::to_string(y);
            return false;
          }
        }
      }
      return true;
    });
    if (drawn) return ::testing::AssertionSuccess();
    if (!seen) return ::testing::AssertionFailure() << "the window cannot be read";
    return ::testing::AssertionFailure() << differs << " differs from the face; the window's top-left shows\n"
                                         << Art(*seen);
  }

  std::string trace_;
};

TEST_P(Tiling, TheManagerWinsWithoutARequestLoopAndFloatingGivesTheSizeBack) {
  StartServer(GetParam());
  trace_ = Server().LogDir() + "/tiling.trace";
  LaunchTraced(trace_);
  const Box own = App().Place();
  ASSERT_EQ(own.width, 106);
  ASSERT_EQ(own.height, 168);

  const int before = Requests();
  const int configures_before = Requests("ConfigureWindow");
  const int sends_before = Requests("SendEvent");
  ASSERT_TRUE(I3Msg("[instance=\"deskcalc\"] floating disable")) << "i3-msg failed";
  ASSERT_TRUE(WaitUntil(kWaitLimit, [&] { return App().Place().width > own.width; }))
      << "i3 did not tile the window: it is at " << ToString(App().Place());
  std::this_thread::sleep_for(kWatched);
  const int requests = Requests() - before;
  const int configures = Requests("ConfigureWindow") - configures_before;
  const int sends = Requests("SendEvent") - sends_before;
  // Its own size asked for once or twice, a few redraws of the face.
  EXPECT_LE(configures, 4) << "ConfigureWindow sent " << configures << " times once tiled; " << requests
                           << " requests in all";
  EXPECT_LE(sends, 4) << "SendEvent sent " << sends << " times once tiled";
  EXPECT_LE(requests, 400) << requests << " requests in the " << kWatched.count() << " s after the change";
  const Box tiled = App().Place();
  EXPECT_GT(tiled.width, own.width) << "the manager did not win: window at " << ToString(tiled);
  EXPECT_TRUE(FaceAtTopLeft());

  ASSERT_TRUE(I3Msg("[instance=\"deskcalc\"] floating enable")) << "i3-msg failed";
  EXPECT_TRUE(WaitUntil(kWaitLimit, [&] {
    const Box place = App().Place();
    return place.width == own.width && place.height == own.height;
  })) << "floating again, the window is at " << ToString(App().Place());
  EXPECT_TRUE(StillRunning());
  App().Type("7 + 2 =");
  EXPECT_TRUE(ReadoutShows("9"));
}

// Under the label of the other desktops: make test runs it, make check does not.
INSTANTIATE_TEST_SUITE_P(X, Tiling, ::testing::Values(Desktop::I3),
                         [](const auto& info) { return std::string(TraitsOf(info.param).name); });

}  // namespace
}  // namespace deskcalc::x11test
