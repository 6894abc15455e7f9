// The calculator when outputs are unplugged and plugged in while it runs, on
// compositors whose outputs are windows of a private X server: the window goes on
// on the output left, or, when the only one went, shows again on the next one
// plugged in, the readout and an open message box as they were, and takes clicks.
// The protocol log tells where the window is; pictures and clicks where the
// compositor takes the test's pointer (sway).
#include <regex>

#include "layout/message_places.h"
#include "layout/places.h"
#include "tests/wayland/output_log.h"
#include "tests/wayland/virtual_input.h"
#include "tests/wayland/wayland_test.h"
#include "tests/x11/expected_box.h"

namespace deskcalc::waylandtest {
namespace {

class Outputs : public WaylandTest {
 protected:
  // The calculator on `count` outputs, its requests and events logged; with the
  // test's pointer and keyboard where the compositor takes them.
  void StartCalculator(Compositor compositor, int count, int first_scale = 1) {
    session_ = std::make_unique<CompositorSession>(compositor, log_dir_, WindowedOutputs{count});
    if (first_scale != 1) session_->SwayCommand("output X11-1 scale " + std::to_string(first_scale));
    if (TraitsOf(compositor).input) input_ = std::make_unique<VirtualInput>(*session_);
    Launch({{"WAYLAND_DEBUG", "client"}}).UsePointer(input_.get());
  }
  void TearDown() override {
    input_.reset();
    WaylandTest::TearDown();
  }

  // The window's surface entered output `id`.
  bool WaitEntered(const std::string& id) {
    return app_->WaitLog([&](const std::string& log) { return LastEntered(log) == id; });
  }
  // The output the window is on, once it is on one.
  std::string WaitOnAnOutput() {
    std::string on;
    app_->WaitLog([&](const std::string& log) { return !(on = LastEntered(log)).empty(); });
    return on;
  }
  bool WaitLetGo(const std::string& id) {
    return app_->WaitLog([&](const std::string& log) { return LetGo(log, id); });
  }
  [[nodiscard]] bool Running() { return !app_->WaitExit(0ms); }
  // For a failure's message: how the program ended, if it did, and its log.
  std::string Ended() {
    const std::optional<int> status = app_->WaitExit(0ms);
    if (!status) return "";
    const std::string log = app_->Log();
    return " (it ended: " + x11test::DescribeStatus(*status) + "), the end of its log:\n" +
           log.substr(log.size() > 6000 ? log.size() - 6000 : 0);
  }
  // The scale of the window's last buffer, of 1 and `other`: 0 before any.
  static int LastWindowBufferScale(const std::string& log, int other) {
    static const std::regex kBuffer(R"(create_buffer\(new id wl_buffer@\d+, \d+, (\d+), (\d+), \d+, 0\))");
    int last = 0;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), kBuffer); it != std::sregex_iterator(); ++it) {
      for (const int scale : {1, other}) {
        const layout::PixelRect window = layout::ToPixels(layout::kWindow, scale);
        if (std::stoi((*it)[1].str()) == window.w && std::stoi((*it)[2].str()) == window.h) last = scale;
      }
    }
    return last;
  }
  // The bottom right corner of each of `count` outputs side by side shows the
  // desktop's background.
  static bool ShowsTheDesktops(const Image& shot, int count) {
    if (shot.width != count * kScreenW || shot.height != kScreenH) return false;
    for (int n = 1; n <= count; ++n) {
      if (shot.At(n * kScreenW - 1, kScreenH - 1) != kBackground) return false;
    }
    return true;
  }
  // The message box at the centre of what `shot` shows but the background and
  // the parked pointer: centred over the window, whichever of the two is larger.
  static bool ShowsBoxOverAll(const Image& shot) {
    const std::optional<ScreenBox> drawn = Drawn(shot, true);
    if (!drawn) return false;
    const layout::PixelRect box = layout::ToPixels(layout::kMessageBox);
    return x11test::Crop(shot, drawn->x + (drawn->w - box.w) / 2, drawn->y + (drawn->h - box.h) / 2, box.w, box.h) ==
           x11test::ExpectedBox(1, false);
  }

  void ClickKeys(std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
      const auto [x, y] = app_->KeyCentre(name);
      input_->MoveTo(x, y);
      input_->Click();
    }
  }

  std::unique_ptr<VirtualInput> input_;
};

struct UnplugCase {
  const char* name;
  Compositor compositor;
  int scale;  // of the outputs at first (sway), the output left's being 1
};

class OutputUnplugged : public Outputs, public testing::WithParamInterface<UnplugCase> {};

// weston draws its X seat's own pointer into its pictures, where no pointer of the
// test's can park it: there the protocol alone tells where the window went.
TEST_P(OutputUnplugged, TheWindowGoesOnOnTheOutputLeft) {
  const UnplugCase c = GetParam();
  const CompositorTraits& traits = TraitsOf(c.compositor);
  StartCalculator(c.compositor, 2, c.scale);
  const std::string on = WaitOnAnOutput();
  const std::vector<std::string> bound = BoundOutputs(app_->Log());
  ASSERT_EQ(bound.size(), 2u) << c.name << ": the program did not bind both outputs";
  ASSERT_TRUE(on == bound[0] || on == bound[1]) << c.name << ": the window is on no output bound";
  const std::string left = on == bound[0] ? bound[1] : bound[0];
  if (c.scale != 1) {
    ASSERT_TRUE(app_->WaitLog([&](const std::string& log) { return LastWindowBufferScale(log, c.scale) == c.scale; }))
        << c.name << ": the window was not drawn at the first output's scale";
  } else if (traits.input) {
    ASSERT_TRUE(app_->WaitShown()) << c.name << ": the calculator does not show its face";
  }
  if (c.compositor == Compositor::Weston) {
    // Its shell fails on an output unplugged before it has drawn its desktop
    // there, and weston ends with it: the outputs are unplugged once drawn, as
    // by a person.
    ASSERT_TRUE(app_->WaitScreen([](const Image& shot) { return ShowsTheDesktops(shot, 2); }))
        << c.name << ": the desktop is not drawn on both outputs";
  }
  // The outputs lie side by side in the order they were made.
  const int edge = OutputLeft(app_->Log(), on);
  ASSERT_GE(edge, 0) << c.name << ": the window's output told no place";
  const int n = edge > OutputLeft(app_->Log(), left) ? 2 : 1;
  session_->UnplugOutput(n);
  ASSERT_TRUE(WaitLetGo(on)) << c.name << ": the program did not let the unplugged output go" << Ended();
  EXPECT_TRUE(WaitEntered(left)) << c.name << ": the window is not on the output left";
  ASSERT_TRUE(Running()) << c.name << Ended();
  if (c.scale != 1) {
    // A buffer at 2 shown at half its size looks alike pixel for pixel: the
    // buffer's size tells the scale it is drawn at.
    EXPECT_TRUE(app_->WaitLog([&](const std::string& log) { return LastWindowBufferScale(log, c.scale) == 1; }))
        << c.name << ": the window is not drawn at the scale of the output left";
  }
  if (!traits.input) return;
  // The picture now holds the output left alone, the window whole on it at the
  // output's scale; and the test's pointer, which takes places on one 640 x 480
  // screen, clicks only now.
  ASSERT_TRUE(app_->WaitShown()) << c.name << ": the face does not show pixel for pixel on the output left";
  ClickKeys({"1", "+", "2", "="});
  EXPECT_TRUE(app_->WaitCaption("3")) << c.name << ": the clicks on the output left did not calculate";
}

INSTANTIATE_TEST_SUITE_P(Compositors, OutputUnplugged,
                         testing::Values(UnplugCase{"Weston", Compositor::Weston, 1},
                                         UnplugCase{"Sway", Compositor::Sway, 1},
                                         UnplugCase{"SwayFromScale2", Compositor::Sway, 2}),
                         [](const testing::TestParamInfo<UnplugCase>& info) { return std::string(info.param.name); });

// The only output unplugged, then a new one plugged in (sway): the program waits
// without a picture to show, and its window comes back on the new output as it was.
struct ReplugCase {
  const char* name;
  bool box_open;  // the message box open across it
};

class OnlyOutputReplugged : public Outputs, public testing::WithParamInterface<ReplugCase> {};

TEST_P(OnlyOutputReplugged, TheWindowShowsAgainAsItWasAndTakesClicks) {
  const ReplugCase c = GetParam();
  StartCalculator(Compositor::Sway, 1);
  ASSERT_TRUE(app_->WaitShown()) << c.name << ": the calculator does not show its face";
  if (c.box_open) {
    ClickKeys({"8", "/", "0", "="});
    ASSERT_TRUE(app_->WaitScreen([&](const Image& shot) { return app_->ShowsBox(shot); })) << c.name;
  } else {
    ClickKeys({"1", "+"});
    ASSERT_TRUE(app_->WaitCaption("1")) << c.name;
  }
  const std::vector<std::string> before = BoundOutputs(app_->Log());
  ASSERT_EQ(before.size(), 1u) << c.name;
  session_->UnplugOutput(1);
  ASSERT_TRUE(WaitLetGo(before[0])) << c.name << ": the program did not let the unplugged output go" << Ended();
  ASSERT_TRUE(Running()) << c.name << ": with no output" << Ended();
  session_->PlugOutput();
  std::vector<std::string> after;
  EXPECT_TRUE(app_->WaitLog([&](const std::string& log) {
    after = BoundOutputs(log);
    return after.size() == 2 && LastEntered(log) == after[1];
  })) << c.name << ": the window is not on the output plugged in";
  if (c.box_open) {
    // The box stands centred over the window wherever the window came back: at
    // the middle of all that is drawn. Return dismisses it, and the "=" goes on.
    EXPECT_TRUE(app_->WaitScreen([&](const Image& shot) { return ShowsBoxOverAll(shot); }))
        << c.name << ": the message box does not show again";
    input_->Tap(kKeyEnter);
    ASSERT_TRUE(app_->WaitShown("8")) << c.name << ": the box was not dismissed";
    ClickKeys({"+", "1", "="});
    EXPECT_TRUE(app_->WaitCaption("9")) << c.name;
  } else {
    ASSERT_TRUE(app_->WaitShown("1")) << c.name << ": the face does not show again as it was";
    ClickKeys({"2", "="});
    EXPECT_TRUE(app_->WaitCaption("3")) << c.name << ": the clicks after the output came back did not calculate";
  }
}

INSTANTIATE_TEST_SUITE_P(States, OnlyOutputReplugged,
                         testing::Values(ReplugCase{"KeysPressed", false}, ReplugCase{"BoxOpen", true}),
                         [](const testing::TestParamInfo<ReplugCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace deskcalc::waylandtest
