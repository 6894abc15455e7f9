// The calculator's window as each compositor shows it: where the compositor lets a
// client take pictures, the face pixel for pixel at scale 1 and 2 with the desktop
// beyond its rounded corners (and under kwin at 150 %, drawn at 2 and shown one
// pixel a pixel); elsewhere, that the compositor puts the window on its output,
// drawn at the scale it asks for.
#include <regex>

#include "tests/wayland/wayland_test.h"

namespace deskcalc::waylandtest {
namespace {

struct PictureCase {
  const char* name;
  Compositor compositor;
  int scale;     // the face's: the output's whole scale, or the one it rounds to
  int fraction;  // the output's scale in 120ths (kwin); 0: the whole scale
};

class FacePicture : public WaylandTest, public testing::WithParamInterface<PictureCase> {};

TEST_P(FacePicture, ShowsTheFacePixelForPixelWithTheDesktopBeyondItsCorners) {
  const PictureCase c = GetParam();
  Start(c.compositor, c.scale, c.fraction);
  CalculatorOnWayland& app = Launch();
  ASSERT_TRUE(app.WaitShown()) << c.name << ": " << [&] {
    const auto shot = session_->Screenshot();
    if (!shot) return std::string("no screenshot could be taken");
    const auto box = Drawn(*shot);
    return box ? FaceDifference(*shot, *box, c.scale, "0.") : std::string("nothing but the background shows");
  }();
}

// At 150 % kwin shows the buffer drawn at 2 one buffer pixel to one screen pixel:
// the face at 2 exactly, 212 x 336 of its 960 x 720, none of its pixels blended.
INSTANTIATE_TEST_SUITE_P(Compositors, FacePicture,
                         testing::Values(PictureCase{"WestonAtScale1", Compositor::Weston, 1, 0},
                                         PictureCase{"WestonAtScale2", Compositor::Weston, 2, 0},
                                         PictureCase{"SwayAtScale1", Compositor::Sway, 1, 0},
                                         PictureCase{"SwayAtScale2", Compositor::Sway, 2, 0},
                                         PictureCase{"KwinAtScale1", Compositor::Kwin, 1, 0},
                                         PictureCase{"KwinAtScale2", Compositor::Kwin, 2, 0},
                                         PictureCase{"KwinAt150PercentDrawnAt2", Compositor::Kwin, 2, 180}),
                         [](const testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

// Where no picture can be taken, the protocol says what the compositor did: the
// window's surface entered an output, and its buffer has the size of the scale
// the compositor asked for, shown at the size that makes each pixel one pixel.
struct MappingCase {
  const char* name;
  Compositor compositor;
  int fraction;               // the compositor's scale in 120ths (kwin); 0: its own
  const char* buffer;         // the buffer's width, height and stride
  const char* shown_at;       // the viewport's size, or nullptr when left to the buffer
  bool skips_task_bar;        // the compositor offers the plasma shell's no-task-bar request
};

class Mapping : public WaylandTest, public testing::WithParamInterface<MappingCase> {};

TEST_P(Mapping, TheCompositorPutsTheWindowOnItsOutputAtItsScale) {
  const MappingCase c = GetParam();
  Start(c.compositor, 1, c.fraction);
  CalculatorOnWayland& app = Launch({{"WAYLAND_DEBUG", "client"}});
  const auto logged = [&](const std::string& pattern) { return std::regex_search(app.Log(), std::regex(pattern)); };
  const auto until = std::chrono::steady_clock::now() + kWaitLimit;
  while (!logged(R"(wl_surface@\d+\.enter\(wl_output@)") && std::chrono::steady_clock::now() < until) {
    ASSERT_TRUE(!app.WaitExit(50ms)) << "the program ended:\n" << app.Log().substr(0, 6000);
  }
  EXPECT_TRUE(logged(R"(wl_surface@\d+\.enter\(wl_output@)")) << c.name << ": the window is on no output";
  EXPECT_TRUE(logged(std::string(R"(create_buffer\(new id wl_buffer@\d+, 0, )") + c.buffer + ", 0\\)"))
      << c.name << ": no buffer of " << c.buffer;
  if (c.shown_at != nullptr) {
    EXPECT_TRUE(logged(std::string(R"(set_destination\()") + c.shown_at + "\\)")) << c.name << ": not shown at " << c.shown_at;
  }
  EXPECT_TRUE(logged(R"(xdg_toplevel@\d+\.set_app_id\("org\.example\.deskcalc"\))"));
  EXPECT_EQ(logged(R"(org_kde_plasma_surface@\d+\.set_skip_taskbar\(1\))"), c.skips_task_bar) << c.name;
  EXPECT_TRUE(logged(R"(xdg_toplevel@\d+\.set_min_size\()") && logged(R"(xdg_toplevel@\d+\.set_max_size\()"));
}

INSTANTIATE_TEST_SUITE_P(Compositors, Mapping,
                         testing::Values(MappingCase{"Kwin", Compositor::Kwin, 0, "106, 168, 424", "106, 168", true},
                                         MappingCase{"KwinAt150", Compositor::Kwin, 180, "212, 336, 848", "141, 224", true},
                                         MappingCase{"KwinAt200", Compositor::Kwin, 240, "212, 336, 848", "106, 168", true},
                                         MappingCase{"Mutter", Compositor::Mutter, 0, "106, 168, 424", "106, 168", false}),
                         [](const testing::TestParamInfo<MappingCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace deskcalc::waylandtest
