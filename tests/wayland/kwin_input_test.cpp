// The calculator worked under kwin with kwin's fake input, which kwin grants the
// test's program by a desktop file in the fresh home: the close box's left click
// and Alt+F4 end the program, other buttons and other modifiers with F4 end
// nothing. kwin shows the window where the program asks (the plasma shell's place).
// Its pictures are not read here: the program's end, and its protocol log for
// what it has handled, tell it all.
#include <regex>

#include "layout/places.h"
#include "tests/wayland/output_log.h"
#include "tests/wayland/virtual_input.h"
#include "tests/wayland/wayland_test.h"

namespace deskcalc::waylandtest {
namespace {

enum class Act { CloseBoxClick, Keys };

struct KwinCase {
  const char* name;
  Act act;
  std::uint32_t code;  // the button clicked on the close box, or the key tapped
  Held held;
  bool ends;
};

class KwinInput : public WaylandTest, public testing::WithParamInterface<KwinCase> {
 protected:
  void TearDown() override {
    input_.reset();
    WaylandTest::TearDown();
  }
  // The program has handled every event before a tap of A: its release shows in
  // the log only once the program has taken all that came before.
  bool HandledAllBefore() {
    input_->Tap(kKeyA);
    static const std::regex kReleaseOfA(R"(wl_keyboard@\d+\.key\(\d+, \d+, 30, 0\))");
    return app_->WaitLog([](const std::string& log) { return std::regex_search(log, kReleaseOfA); });
  }

  std::unique_ptr<VirtualInput> input_;
};

TEST_P(KwinInput, OnlyTheCloseBoxsLeftClickAndAltF4EndTheProgram) {
  const KwinCase c = GetParam();
  Start(Compositor::Kwin, 1);
  input_ = std::make_unique<VirtualInput>(*session_);
  CalculatorOnWayland& app = Launch({{"WAYLAND_DEBUG", "client"}});
  ASSERT_TRUE(app.WaitLog([](const std::string& log) { return !LastEntered(log).empty(); }))
      << c.name << ": the window is on no output";
  // And it has the keyboard, before any key is typed.
  ASSERT_TRUE(app.WaitLog([](const std::string& log) {
    return std::regex_search(log, std::regex(R"(wl_keyboard@\d+\.enter\()"));
  })) << c.name << ": the window has no keyboard focus";
  switch (c.act) {
    case Act::CloseBoxClick: {
      const layout::PixelRect window = layout::ToPixels(layout::kWindow);
      const layout::PixelRect strip = layout::ToPixels(layout::kTitleStrip);
      const layout::PixelRect box = layout::ToPixels(layout::kCloseBox);
      input_->MoveTo(window.x + strip.x + box.x + box.w / 2, window.y + strip.y + box.y + box.h / 2);
      input_->Click(c.code);
      break;
    }
    case Act::Keys:
      input_->Tap(c.code, c.held);
      break;
  }
  if (c.ends) {
    const auto status = app.WaitExit(kWaitLimit);
    EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
        << c.name << ": " << (status ? x11test::DescribeStatus(*status) : "still running");
  } else {
    EXPECT_TRUE(HandledAllBefore()) << c.name << ": the program ended, or took no key after";
    EXPECT_FALSE(app.WaitExit(0ms)) << c.name << ": the program ended";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, KwinInput,
    testing::Values(KwinCase{"CloseBox", Act::CloseBoxClick, kBtnLeft, Held::Nothing, true},
                    KwinCase{"AltF4", Act::Keys, kKeyF4, Held::Alt, true},
                    KwinCase{"CloseBoxRightButton", Act::CloseBoxClick, kBtnRight, Held::Nothing, false},
                    KwinCase{"CloseBoxMiddleButton", Act::CloseBoxClick, kBtnMiddle, Held::Nothing, false},
                    KwinCase{"ShiftF4", Act::Keys, kKeyF4, Held::Shift, false},
                    KwinCase{"CtrlF4", Act::Keys, kKeyF4, Held::Ctrl, false},
                    KwinCase{"F4", Act::Keys, kKeyF4, Held::Nothing, false}),
    [](const testing::TestParamInfo<KwinCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace deskcalc::waylandtest
