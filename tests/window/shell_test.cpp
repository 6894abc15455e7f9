// The window shell's rules that need no X server: the close box,
// Alt+F4 and the display's scale.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "window/model/close_box.h"
#include "window/model/close_keys.h"
#include "window/model/display_scale.h"

namespace deskcalc {
namespace {

class RecordingCloseBox final : public CloseBoxOutlet {
 public:
  void CloseBoxChanged() override { log.push_back(box->Pressed() ? "pressed" : "at rest"); }
  void EndProgram() override { log.push_back("end"); }

  const CloseBox* box = nullptr;
  std::vector<std::string> log;
};

class CloseBoxTest : public ::testing::Test {
 protected:
  CloseBoxTest() { outlet_.box = &box_; }

  RecordingCloseBox outlet_;
  CloseBox box_{outlet_};
};

TEST_F(CloseBoxTest, LeftPressShowsThePressedFaceAndLeftReleaseRestoresItThenEnds) {
  EXPECT_FALSE(box_.Pressed());
  box_.Press(MouseButton::Left);
  EXPECT_EQ(outlet_.log, std::vector<std::string>{"pressed"});
  box_.Release(MouseButton::Left);
  EXPECT_EQ(outlet_.log, (std::vector<std::string>{"pressed", "at rest", "end"}));
}

// The normal face covers the pressed one; once pressed, the pressed face stays
// shown beneath it, at rest again after a lost release.
TEST_F(CloseBoxTest, ThePressedFaceStaysShownBeneathOncePressed) {
  EXPECT_EQ(box_.Faces(), (CloseFaces{true, false}));
  box_.Press(MouseButton::Right);
  EXPECT_EQ(box_.Faces(), (CloseFaces{true, false}));
  box_.Press(MouseButton::Left);
  EXPECT_EQ(box_.Faces(), (CloseFaces{false, true}));
  box_.Cancel();
  EXPECT_EQ(box_.Faces(), (CloseFaces{true, true}));
}

TEST_F(CloseBoxTest, OtherButtonsChangeNothing) {
  for (const MouseButton button : {MouseButton::Right, MouseButton::Middle, MouseButton::Other}) {
    box_.Press(button);
    box_.Release(button);
  }
  EXPECT_TRUE(outlet_.log.empty());
  EXPECT_FALSE(box_.Pressed());
}

TEST_F(CloseBoxTest, OnceLeftPressedOnlyTheLeftReleaseEnds) {
  box_.Press(MouseButton::Left);
  box_.Press(MouseButton::Right);
  box_.Release(MouseButton::Right);
  EXPECT_TRUE(box_.Pressed());
  EXPECT_EQ(outlet_.log, std::vector<std::string>{"pressed"});
  box_.Release(MouseButton::Left);
  EXPECT_EQ(outlet_.log.back(), "end");
}

TEST_F(CloseBoxTest, ALeftReleaseWithoutALeftPressDoesNotEnd) {
  box_.Press(MouseButton::Right);
  box_.Release(MouseButton::Left);
  EXPECT_TRUE(outlet_.log.empty());
}

TEST_F(CloseBoxTest, ACancelledPressGoesBackToRestAndItsLateReleaseDoesNotEnd) {
  box_.Cancel();  // at rest: nothing
  EXPECT_TRUE(outlet_.log.empty());
  box_.Press(MouseButton::Left);
  box_.Cancel();
  EXPECT_FALSE(box_.Pressed());
  box_.Release(MouseButton::Left);
  EXPECT_EQ(outlet_.log, (std::vector<std::string>{"pressed", "at rest"}));
  // It works as before afterwards.
  box_.Press(MouseButton::Left);
  box_.Release(MouseButton::Left);
  EXPECT_EQ(outlet_.log.back(), "end");
}

TEST(CloseKeys, OnlyAltAloneWithF4EndsTheProgram) {
  struct Case {
    bool f4;
    unsigned shift_state;
    bool ends;
  } const cases[] = {
      {true, kAltDown, true},
      {true, 0, false},
      {true, kShiftDown | kAltDown, false},
      {true, kCtrlDown | kAltDown, false},
      {true, kShiftDown | kCtrlDown | kAltDown, false},
      {true, kCtrlDown, false},
      {false, kAltDown, false},  // Alt with any other key, Escape among them
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EndsProgram(c.f4, c.shift_state), c.ends)
        << "F4 " << c.f4 << ", shift state " << c.shift_state;
  }
}

TEST(DisplayScale, TheNearestWholeScaleAHalfGoingUpAtLeastOne) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    double dpi;
    int scale;
  } const cases[] = {
      {96, 1},  {120, 1}, {143.9, 1}, {144, 2}, {191, 2}, {192, 2}, {239.9, 2}, {240, 3}, {288, 3},
      {384, 4}, {48, 1},  {47.9, 1},  {1, 1},   {0, 1},   {-0.0, 1}, {-96, 1},  {-kInf, 1},
      {kInf, 1}, {std::nan(""), 1},
  };
  for (const Case& c : cases) EXPECT_EQ(ScaleFromDpi(c.dpi, 64), c.scale) << c.dpi << " dpi";
}

// A huge value is held to the largest scale at which the window still fits.
TEST(DisplayScale, NeverLargerThanTheScreen) {
  struct Case {
    double dpi;
    int screen_w;
    int screen_h;
    int scale;
  } const cases[] = {
      {960, 1280, 1024, 6},   // 636 x 1008
      {1e308, 1280, 1024, 6}, {6144, 1024, 768, 4},  // 424 x 672
      {192, 1024, 768, 2},    {288, 318, 504, 3},     {288, 318, 503, 2},
      {288, 317, 504, 2},     {192, 100, 100, 1},     // smaller than the window at any scale
      {96, 0, 0, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScaleFromDpi(c.dpi, LargestScaleFitting({c.screen_w, c.screen_h})), c.scale)
        << c.dpi << " dpi on " << c.screen_w << " x " << c.screen_h;
  }
}

// The window keeps its place where that lies on the screen, and is moved no more
// than it must be where it does not.
TEST(DisplayScale, TheWindowIsKeptOnTheScreen) {
  struct Case {
    layout::PixelRect window;
    ScreenSize screen;
    int x;
    int y;
  } const cases[] = {
      {{270, 102, 106, 168}, {1024, 768}, 270, 102},
      {{810, 306, 318, 504}, {1024, 768}, 706, 264},
      {{1620, 612, 636, 1008}, {1280, 1024}, 644, 16},
      {{918, 600, 106, 168}, {1024, 768}, 918, 600},  // just fits
      {{-5, -7, 106, 168}, {1024, 768}, 0, 0},
  };
  for (const Case& c : cases) {
    const layout::PixelRect kept = KeptOnScreen(c.window, c.screen);
    EXPECT_EQ(kept.x, c.x) << c.window.x << "," << c.window.y;
    EXPECT_EQ(kept.y, c.y) << c.window.x << "," << c.window.y;
    EXPECT_EQ(kept.w, c.window.w);
    EXPECT_EQ(kept.h, c.window.h);
  }
}

// Where panels take part of the screen, the window is kept clear of them too.
TEST(DisplayScale, TheWindowIsKeptClearOfTheDesktopsPanels) {
  struct Case {
    layout::PixelRect window;
    layout::PixelRect area;
    int x;
    int y;
  } const cases[] = {
      {{540, 204, 212, 336}, {0, 0, 640, 454}, 428, 118},    // a task bar along the bottom
      {{0, 0, 212, 336}, {48, 30, 592, 450}, 48, 30},        // panels at the left and the top
      {{300, 100, 212, 336}, {48, 30, 592, 450}, 300, 100},  // already clear of them
  };
  for (const Case& c : cases) {
    const layout::PixelRect kept = KeptWithin(c.window, c.area);
    EXPECT_EQ(kept.x, c.x) << c.window.x << "," << c.window.y << " in " << c.area.x << "," << c.area.y;
    EXPECT_EQ(kept.y, c.y) << c.window.x << "," << c.window.y << " in " << c.area.x << "," << c.area.y;
  }
}

// A work area another client wrote is followed only as far as the window fits in
// it, and the screen holds the window whatever the area says.
TEST(DisplayScale, AWorkAreaNeverLeavesTheWindowOutOfReach) {
  struct Case {
    const char* name;
    layout::PixelRect window;
    layout::PixelRect area;
    int x;
    int y;
  } const cases[] = {
      {"ABottomPanel", {540, 204, 212, 336}, {0, 0, 1024, 740}, 540, 204},
      {"APanelInTheWay", {540, 500, 212, 336}, {0, 0, 1024, 740}, 540, 404},
      {"OnePixelArea", {540, 204, 212, 336}, {1023, 767, 1, 1}, 540, 204},
      {"OnePixelAreaAtTheEdge", {900, 700, 212, 336}, {1023, 767, 1, 1}, 812, 432},
      {"NarrowAreaTallEnough", {540, 204, 212, 336}, {1000, 30, 24, 700}, 540, 204},
      {"NarrowAreaHeldDown", {540, 0, 212, 336}, {1000, 30, 24, 700}, 540, 30},
      {"AreaOffTheScreen", {100, 100, 106, 168}, {5000, 5000, 800, 600}, 918, 600},
  };
  for (const Case& c : cases) {
    const layout::PixelRect kept = KeptReachable(c.window, c.area, {1024, 768});
    EXPECT_EQ(kept.x, c.x) << c.name;
    EXPECT_EQ(kept.y, c.y) << c.name;
  }
}

}  // namespace
}  // namespace deskcalc
