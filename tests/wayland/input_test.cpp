// The calculator worked with a pointer and a keyboard under the compositors that
// take the test's own and let it take pictures (sway, kwin): keys clicked, the
// title strip dragged, the message box over the calculator dismissed by each of
// its keys, the program ended by the close box and Alt+F4; a change of the
// output's scale (sway by its commands, kwin through its output configuration);
// and under sway, whose commands the test can give, the compositor's close.
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "art/pictures.h"
#include "layout/key_table.h"
#include "layout/message_places.h"
#include "layout/places.h"
#include "tests/wayland/virtual_input.h"
#include "tests/wayland/wayland_test.h"
#include "tests/x11/picture_image.h"

namespace deskcalc::waylandtest {
namespace {

// The compositors that take the test's pointer and keyboard and let it take pictures.
constexpr Compositor kDriven[] = {Compositor::Sway, Compositor::Kwin};

std::string NameOf(Compositor compositor) { return std::string(TraitsOf(compositor).name); }

class PointerAndKeyboard : public WaylandTest {
 protected:
  // The calculator shown at `scale` on `compositor`, with the test's pointer and
  // keyboard, the program's own environment and `more`.
  void StartCalculator(Compositor compositor, int scale = 1, const Environment& more = {}) {
    Start(compositor, scale);
    input_ = std::make_unique<VirtualInput>(*session_);
    Launch(more).UsePointer(input_.get());
    ASSERT_TRUE(app_->WaitShown()) << NameOf(compositor) << ": the calculator does not show its face";
  }
  void TearDown() override {
    input_.reset();
    WaylandTest::TearDown();
  }

  void ClickKeys(std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
      const auto [x, y] = app_->KeyCentre(name);
      input_->MoveTo(x, y);
      input_->Click();
    }
  }
  // Where the box should stand: centred over the calculator.
  [[nodiscard]] ScreenBox BoxPlace() const { return app_->BoxPlace(); }
  bool ShowsBox(const Image& shot) const { return app_->ShowsBox(shot); }
  // For a failure's message: what the screen shows instead of the face with `caption`.
  std::string WhatShows(std::string_view caption) const {
    const std::optional<Image> shot = session_->Screenshot();
    if (!shot) return "no screenshot could be taken";
    const std::optional<ScreenBox> box = Drawn(*shot, true);
    if (!box) return "nothing but the background shows";
    return "at " + std::to_string(box->x) + ", " + std::to_string(box->y) + " of the " + std::to_string(shot->width) +
           " x " + std::to_string(shot->height) + " screen: " + FaceDifference(*shot, *box, app_->Scale(), caption);
  }
  bool ExitsWith(int status) {
    const auto ended = app_->WaitExit(kWaitLimit);
    return ended && WIFEXITED(*ended) && WEXITSTATUS(*ended) == status;
  }

  std::unique_ptr<VirtualInput> input_;
};

class Input : public PointerAndKeyboard, public testing::WithParamInterface<Compositor> {};

TEST_P(Input, ClickedKeysCalculate) {
  StartCalculator(GetParam());
  ClickKeys({"1", "2", "+", "3", "="});
  EXPECT_TRUE(app_->WaitCaption("15"));
  // A key released off itself still acts; the right button works keys alike.
  const auto [x, y] = app_->KeyCentre("X");
  input_->MoveTo(x, y);
  input_->Button(kBtnRight, true);
  input_->MoveTo(x - 30, y + 30);
  input_->Button(kBtnRight, false);
  ClickKeys({"2", "top="});
  EXPECT_TRUE(app_->WaitCaption("30"));
}

TEST_P(Input, AHeldKeyShowsPressedUntilItsRelease) {
  StartCalculator(GetParam());
  const auto [x, y] = app_->KeyCentre("7");
  input_->MoveTo(x, y);
  input_->Button(kBtnLeft, true);
  // Off the key, so that the arrow covers none of it: the key stays held.
  input_->MoveTo(kParkedAt, kParkedAt);
  const std::size_t row = layout::RowNamed("7");
  const layout::PixelRect key = layout::ToPixels(layout::kKeys[row].place);
  const Image pressed = x11test::FromPicture(art::KeyFace(row, true));
  EXPECT_TRUE(app_->WaitScreen([&](const Image& shot) {
    return x11test::Crop(shot, app_->Place().x + key.x, app_->Place().y + key.y, key.w, key.h) == pressed;
  })) << "the held key does not show its pressed face";
  input_->Button(kBtnLeft, false);
  EXPECT_TRUE(app_->WaitShown("7."));
}

TEST_P(Input, TheTitleStripDragsTheWindow) {
  // The program's requests logged, so that the test moves the pointer only once
  // the program has handed the move to the compositor, as a hand would.
  StartCalculator(GetParam(), 1, {{"WAYLAND_DEBUG", "client"}});
  const ScreenBox before = app_->Place();
  input_->MoveTo(before.x + 60, before.y + 8);
  input_->Button(kBtnLeft, true);
  ASSERT_TRUE(app_->WaitScreen([&](const Image&) {
    return std::regex_search(app_->Log(), std::regex(R"(-> xdg_toplevel@\d+\.move\()"));
  })) << "the program did not hand the move to the compositor";
  for (int step = 1; step <= 10; ++step) input_->MoveTo(before.x + 60 - 9 * step, before.y + 8 + 7 * step);
  input_->Button(kBtnLeft, false);
  const ScreenBox after = app_->WaitShown().value_or(before);
  EXPECT_EQ(after, (ScreenBox{before.x - 90, before.y + 70, before.w, before.h}));
  // The body moves nothing.
  input_->MoveTo(after.x + 50, after.y + 160);
  input_->Button(kBtnLeft, true);
  input_->MoveTo(after.x + 10, after.y + 100);
  input_->Button(kBtnLeft, false);
  EXPECT_EQ(app_->WaitShown().value_or(ScreenBox{}), after);
}

struct Dismissal {
  const char* name;
  std::uint32_t key;  // 0: the OK button clicked
};

constexpr Dismissal kDismissals[] = {{"Ok", 0}, {"Return", kKeyEnter}, {"KeypadEnter", kKeyKpEnter},
                                     {"Space", kKeySpace}, {"Escape", kKeyEsc}};

class BoxDismissal : public PointerAndKeyboard,
                     public testing::WithParamInterface<std::tuple<Compositor, Dismissal>> {};

TEST_P(BoxDismissal, TheBoxStandsOverTheCalculatorUntilDismissed) {
  const auto [compositor, d] = GetParam();
  StartCalculator(compositor);
  ClickKeys({"8", "/", "0", "="});
  ASSERT_TRUE(app_->WaitScreen([&](const Image& shot) { return ShowsBox(shot); }))
      << "no message box centred over the calculator";
  // The calculator takes no click while the box is open.
  ClickKeys({"C"});
  if (d.key == 0) {
    const ScreenBox at = BoxPlace();
    const layout::PixelRect ok = layout::ToPixels(layout::kMessageOk, app_->Scale());
    input_->MoveTo(at.x + ok.x + ok.w / 2, at.y + ok.y + ok.h / 2);
    input_->Click();
  } else {
    input_->Tap(d.key);
  }
  // Gone, and the "=" went on: the first operand shows again.
  EXPECT_TRUE(app_->WaitShown("8")) << d.name << " did not dismiss the box";
  ClickKeys({"+", "1", "="});
  EXPECT_TRUE(app_->WaitCaption("9")) << "after " << d.name;
}

INSTANTIATE_TEST_SUITE_P(Keys, BoxDismissal, testing::Combine(testing::ValuesIn(kDriven), testing::ValuesIn(kDismissals)),
                         [](const testing::TestParamInfo<std::tuple<Compositor, Dismissal>>& info) {
                           return NameOf(std::get<0>(info.param)) + std::get<1>(info.param).name;
                         });

TEST_P(Input, FAloneEndsNothingAndTheBoxKeepsTheCalculatorFromClicks) {
  StartCalculator(GetParam());
  ClickKeys({"8", "/", "0", "="});
  ASSERT_TRUE(app_->WaitScreen([&](const Image& shot) { return ShowsBox(shot); }));
  input_->Tap(kKeyF4);  // F4 without Alt
  input_->Tap(kKeyA);
  EXPECT_FALSE(app_->WaitExit(0ms));
  ClickKeys({"4"});
  input_->Tap(kKeyEnter);
  // The click on "4" did nothing: the readout shows the first operand again.
  EXPECT_TRUE(app_->WaitShown("8"));
}

// A key held by a pointer that goes (unplugged) has lost its release: it goes back
// to rest, and does nothing; a new pointer then works the keys.
TEST_P(Input, AKeyHeldByAPointerThatGoesGoesBackToRestUnperformed) {
  StartCalculator(GetParam(), 1, {{"WAYLAND_DEBUG", "client"}});
  const auto [x, y] = app_->KeyCentre("7");
  input_->MoveTo(x, y);
  input_->Button(kBtnLeft, true);
  input_.reset();
  input_ = std::make_unique<VirtualInput>(*session_);
  app_->UsePointer(input_.get());
  EXPECT_TRUE(app_->WaitShown("0.")) << "the key did not go back to rest, or was performed";
  // sway, still holding the button the pointer that went had pressed, now and then
  // delivers none of the new pointer's first moves (the program's log shows none
  // of them): the new pointer is moved onto "5" until a move of it reaches the
  // program inside the window, as a user moves a new mouse until the arrow
  // answers. The click that follows must then give 5.
  const auto [five_x, five_y] = app_->KeyCentre("5");
  const std::regex inside(R"(\] wl_pointer@\d+\.(enter\(\d+, wl_surface@\d+|motion\(\d+), \d+\.\d+, \d+\.\d+\))");
  bool reached = false;
  for (int attempt = 0; attempt < 5 && !reached; ++attempt) {
    const std::size_t from = app_->Log().size();
    input_->MoveTo(kParkedAt, kParkedAt);
    input_->MoveTo(five_x, five_y);
    const auto until = std::chrono::steady_clock::now() + 1s;
    while (!(reached = std::regex_search(app_->Log().substr(from), inside)) && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(20ms);
    }
  }
  ASSERT_TRUE(reached) << "no move of the new pointer reached the program";
  input_->Click();
  EXPECT_TRUE(app_->WaitShown("5."));
}

enum class Way { CloseBox, AltF4, CompositorsClose };

struct Ending {
  const char* name;
  Compositor compositor;
  bool box_open;
  Way way;
};

class Ends : public PointerAndKeyboard, public testing::WithParamInterface<Ending> {};

TEST_P(Ends, TheProgramEndsAtOnce) {
  const Ending e = GetParam();
  StartCalculator(e.compositor);
  if (e.box_open) {
    ClickKeys({"8", "/", "0", "="});
    ASSERT_TRUE(app_->WaitScreen([&](const Image& shot) { return ShowsBox(shot); }));
  }
  switch (e.way) {
    case Way::AltF4:
      input_->Tap(kKeyF4, Held::Alt);
      break;
    case Way::CloseBox: {
      const layout::PixelRect strip = layout::ToPixels(layout::kTitleStrip);
      const layout::PixelRect box = layout::ToPixels(layout::kCloseBox);
      input_->MoveTo(app_->Place().x + strip.x + box.x + box.w / 2, app_->Place().y + strip.y + box.y + box.h / 2);
      input_->Click();
      break;
    }
    case Way::CompositorsClose:
      // sway's kill: xdg_toplevel.close.
      session_->SwayCommand("[app_id=\"org.example.deskcalc\"] kill");
      break;
  }
  EXPECT_TRUE(ExitsWith(0)) << e.name;
}

// kwin's own close is not asked for here: the test has no way to give kwin's commands.
INSTANTIATE_TEST_SUITE_P(Ways, Ends,
                         testing::Values(Ending{"CloseBox", Compositor::Sway, false, Way::CloseBox},
                                         Ending{"AltF4", Compositor::Sway, false, Way::AltF4},
                                         Ending{"AltF4OverTheBox", Compositor::Sway, true, Way::AltF4},
                                         Ending{"CompositorsClose", Compositor::Sway, false, Way::CompositorsClose},
                                         Ending{"CompositorsCloseOverTheBox", Compositor::Sway, true, Way::CompositorsClose},
                                         Ending{"KwinAltF4OverTheBox", Compositor::Kwin, true, Way::AltF4}),
                         [](const testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

class SwayInput : public PointerAndKeyboard {};

TEST_F(SwayInput, ShiftAltF4AndTheCloseBoxsRightButtonEndNothing) {
  StartCalculator(Compositor::Sway);
  input_->Tap(kKeyF4, Held::Shift);
  const layout::PixelRect strip = layout::ToPixels(layout::kTitleStrip);
  const layout::PixelRect box = layout::ToPixels(layout::kCloseBox);
  input_->MoveTo(app_->Place().x + strip.x + box.x + box.w / 2, app_->Place().y + strip.y + box.y + box.h / 2);
  input_->Click(kBtnRight);
  ClickKeys({"4"});
  EXPECT_TRUE(app_->WaitShown("4."));
  EXPECT_FALSE(app_->WaitExit(0ms));
}

// The arrow over the window is the program's own, from the cursor theme (here none:
// libwayland-cursor's own arrow), not left to whatever the compositor showed before.
TEST_P(Input, ThePointerOverTheWindowShowsAnArrow) {
  const std::string no_themes = log_dir_ + "/no-cursor-themes";
  std::filesystem::create_directories(no_themes);
  StartCalculator(GetParam(), 1, {{"WAYLAND_DEBUG", "client"}, {"XCURSOR_PATH", no_themes}});
  const auto [x, y] = app_->KeyCentre("5");
  input_->MoveTo(x, y);
  const std::regex set_cursor(R"(-> wl_pointer@\d+\.set_cursor\(\d+, wl_surface@(\d+), \d+, \d+\))");
  std::smatch found;
  std::string log;
  ASSERT_TRUE(app_->WaitScreen([&](const Image&) {
    log = app_->Log();
    return std::regex_search(log, found, set_cursor);
  })) << "no cursor set over the window";
  EXPECT_TRUE(std::regex_search(log, std::regex("-> wl_surface@" + found[1].str() + R"(\.attach\(wl_buffer@)")))
      << "the cursor's surface has no picture";
}

// A new scale for the output while the calculator runs: its key clicked at the new
// scale, then the readout checked.
struct ScaleStep {
  int scale;      // the whole scale the program draws at
  int fraction;   // the output's in 120ths where it is fractional; 0: `scale`
  const char* key;
  const char* caption;  // the readout after the key
};

struct ScaleChangeCase {
  const char* name;
  Compositor compositor;
  int first_scale;
  std::vector<ScaleStep> steps;
};

class ScaleChange : public PointerAndKeyboard, public testing::WithParamInterface<ScaleChangeCase> {};

TEST_P(ScaleChange, RedrawsAtTheNewScaleKeepingTheReadoutAndTakesClicks) {
  const ScaleChangeCase& c = GetParam();
  StartCalculator(c.compositor, c.first_scale);
  ClickKeys({"4", "2"});
  ASSERT_TRUE(app_->WaitCaption("42.")) << c.name;
  std::string readout = "42.";
  for (const ScaleStep& step : c.steps) {
    const std::string at = std::to_string(step.fraction != 0 ? step.fraction * 100 / 120 : step.scale * 100) + " %";
    session_->SetScale(step.scale, step.fraction);
    ASSERT_TRUE(app_->WaitShown(readout)) << c.name << ": not redrawn pixel for pixel at " << at << ": "
                                          << WhatShows(readout);
    ClickKeys({step.key});
    readout = step.caption;
    EXPECT_TRUE(app_->WaitCaption(readout)) << c.name << ": the click at " << at << " did not reach " << step.key;
  }
}

// From scale 2 down and back: sway and kwin keep a window's place in their own
// units, so that one placed at scale 1 would stand off the screen at scale 2. Then
// kwin from 1 to 150 %, where the program draws at 2 and kwin shows that buffer
// pixel for pixel: the face at 2, which a window left at 1 does not show.
INSTANTIATE_TEST_SUITE_P(
    Compositors, ScaleChange,
    testing::Values(ScaleChangeCase{"Sway", Compositor::Sway, 2, {{1, 0, "1", "421."}, {2, 0, "0", "4210."}}},
                    ScaleChangeCase{"Kwin",
                                    Compositor::Kwin,
                                    2,
                                    {{1, 0, "1", "421."},
                                     {2, 0, "0", "4210."},
                                     {1, 0, "3", "42103."},
                                     {2, 180, "7", "421037."}}}),
    [](const testing::TestParamInfo<ScaleChangeCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Compositors, Input, testing::ValuesIn(kDriven),
                         [](const testing::TestParamInfo<Compositor>& info) { return NameOf(info.param); });

}  // namespace
}  // namespace deskcalc::waylandtest
