// The calculator on a high-density screen: with Xft.dpi 192 in the desktop's X
// resources it is drawn at scale 2, twice the size at twice the place, each
// picture pixel a 2 x 2 block, its shape cut along the enlarged outline and its
// keys where they are drawn. And which Xft.dpi gives which whole scale on
// which screen.

#include "tests/x11/calculator_test.h"

#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "art/pictures.h"
#include "tests/x11/picture_image.h"
#include "layout/key_table.h"

namespace deskcalc::x11test {
namespace {

// Room for the window at scale 3: 318 x 504 at 810, 306.
constexpr ScreenSize kLargeScreen{1280, 960};

constexpr int kScale = 2;
constexpr layout::PixelRect kWindow2 = layout::ToPixels(layout::kWindow, kScale);
bool Inside(const layout::PixelRect& r, int x, int y) {
  return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

// The window's pixels inside its shape, the readout apart, are the face picture
// enlarged `scale` times block for block, with the close box's own face on it.
::testing::AssertionResult ShowsTheFaceAt(const Image& screen, const std::vector<XRectangle>& shape, int scale) {
  const Image face = Enlarged(FromPicture(art::Face()), scale);
  const Image close_up = Enlarged(FromPicture(art::CloseUp()), scale);
  const layout::PixelRect readout = layout::ToPixels(layout::kReadout, scale);
  const layout::PixelRect strip = layout::ToPixels(layout::kTitleStrip, scale);
  layout::PixelRect close_box = layout::ToPixels(layout::kCloseBox, scale);
  close_box.x += strip.x;
  close_box.y += strip.y;
  if (screen.width != face.width || screen.height != face.height) {
    return ::testing::AssertionFailure() << "the window is " << screen.width << " x " << screen.height;
  }
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      if (Inside(readout, x, y) || !ShapeContains(shape, x, y)) continue;
      const std::uint32_t expected =
          Inside(close_box, x, y) ? close_up.At(x - close_box.x, y - close_box.y) : face.At(x, y);
      if (screen.At(x, y) != expected) {
        return ::testing::AssertionFailure() << "pixel " << x << "," << y << " differs from the face at scale " << scale;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// The cut follows the drawn outline at `scale` exactly: nothing of the white outside
// the outline is left in the window, nothing of the outline or the body is cut
// away, and the desktop shows where the cut is.
::testing::AssertionResult CutAlongTheOutlineAt(const Image& screen, const std::vector<XRectangle>& shape, int scale) {
  const Image face = FromPicture(art::Face());
  const std::vector<bool> outside = BeyondOutline(face);
  for (int y = 0; y < face.height * scale; ++y) {
    for (int x = 0; x < face.width * scale; ++x) {
      const bool face_outside = outside[static_cast<std::size_t>((y / scale) * face.width + x / scale)];
      const bool in_shape = ShapeContains(shape, x, y);
      if (in_shape == face_outside) {
        return ::testing::AssertionFailure() << "pixel " << x << "," << y << " at scale " << scale << ": "
                                             << (in_shape ? "white outside the outline is inside the shape"
                                                          : "the face's outline or body is cut away");
      }
      if (!in_shape && screen.At(x, y) != kDesktopColour) {
        return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is cut but not the desktop";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

class HighDensity : public CalculatorTest {
 protected:
  void StartAt192Dpi() {
    StartServer(Desktop::Openbox, kLargeScreen);
    Server().LoadResources("Xft.antialias:\t1\nXft.dpi:\t192\nXft.rgba:\tnone\n");
    Launch(kScale);
  }
};

TEST_F(HighDensity, WindowIsTwiceAsLargeAtTwiceThePlace) {
  StartAt192Dpi();
  const Box expected{540, 204, 212, 336};
  EXPECT_EQ(App().Place(), expected) << "window at " << ToString(App().Place());
  const auto top = ScreenBox(Connection(), TopLevelOf(Connection(), App().Client()));
  ASSERT_TRUE(top.has_value());
  EXPECT_EQ(*top, expected) << "top-level frame at " << ToString(*top);
}

// At rest the window is the face picture enlarged, with the close box's own face
// on it and "0." in the readout, every pixel of them a 2 x 2 block.
TEST_F(HighDensity, AtRestShowsTheFaceEnlargedBlockForBlock) {
  StartAt192Dpi();
  ASSERT_TRUE(ReadoutShows("0."));
  const Image screen = App().Shot({0, 0, kWindow2.w, kWindow2.h});
  for (int y = 0; y < screen.height; y += kScale) {
    for (int x = 0; x < screen.width; x += kScale) {
      const std::uint32_t colour = screen.At(x, y);
      ASSERT_TRUE(screen.At(x + 1, y) == colour && screen.At(x, y + 1) == colour && screen.At(x + 1, y + 1) == colour)
          << "the 2 x 2 block at " << x << "," << y << " is not of one colour";
    }
  }
  EXPECT_TRUE(ShowsTheFaceAt(screen, BoundingShape(Connection(), App().Client()), kScale));
}

TEST_F(HighDensity, ShapeFollowsTheEnlargedOutline) {
  StartAt192Dpi();
  const Image screen = App().Shot({0, 0, kWindow2.w, kWindow2.h});
  EXPECT_TRUE(CutAlongTheOutlineAt(screen, BoundingShape(Connection(), App().Client()), kScale));
}

// A click in the middle of a key, in doubled window pixels, performs the key: the
// readout, drawn at the same scale, shows the result. The clear key cuts the same
// shape again, and a held key shows its pressed face enlarged.
TEST_F(HighDensity, KeysWorkWhereTheyAreDrawn) {
  StartAt192Dpi();
  const auto shape = BoundingShape(Connection(), App().Client());
  struct Row {
    const char* keys;
    const char* readout;
  };
  for (const Row& row : {Row{"7 + 2 =", "9"}, Row{"1 2 . 5", "12.5"}, Row{"C 9 / 4 =", "2.25"},
                         Row{"C - 6 X 3 =", "-18"}, Row{"C 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6", "1234567890123456."},
                         Row{"C", "0."}}) {
    App().Type(row.keys);
    ASSERT_TRUE(ReadoutShows(row.readout)) << "after " << row.keys;
  }
  const auto after_clear = BoundingShape(Connection(), App().Client());
  for (int y = 0; y < kWindow2.h; ++y) {
    for (int x = 0; x < kWindow2.w; ++x) {
      ASSERT_EQ(ShapeContains(after_clear, x, y), ShapeContains(shape, x, y)) << "pixel " << x << "," << y;
    }
  }
  const std::size_t five = KeyRow("5");
  const auto rect = CalculatorApp::KeyRect(five, kScale);
  const Image pressed = Enlarged(FromPicture(art::KeyFace(five, true)), kScale);
  App().PressKey(five, kLeft);
  EXPECT_TRUE(WaitUntil(kWaitLimit, [&] { return App().Shot(rect) == pressed; }))
      << "key 5 held shows\n" << Art(App().Shot(rect));
  App().Xtest().Release(kLeft);
  EXPECT_TRUE(ReadoutShows("5."));
}

// The desktop's scale changed while the calculator runs: it is drawn at the new
// scale at once, at its place in the new scale's pixels, with its readout and its
// pending operation; a change that gives the same scale changes nothing.
struct RescaleStep {
  const char* resources;  // the desktop's X resources from now on
  int scale;
  Box window;
  const char* keys;     // clicked once the window is at `window`
  const char* readout;  // shown after them
};

class LiveRescale : public CalculatorTest, public ::testing::WithParamInterface<Desktop> {
 protected:
  ::testing::AssertionResult DrawnAt(const RescaleStep& step) {
    if (!WaitUntil(kWaitLimit, [&] { return App().Place() == step.window; })) {
      return ::testing::AssertionFailure() << "window at " << ToString(App().Place()) << " for " << step.resources;
    }
    App().SetScale(step.scale);
    const layout::PixelRect size = layout::ToPixels(layout::kWindow, step.scale);
    const layout::PixelRect whole{0, 0, size.w, size.h};
    Image screen;
    ::testing::AssertionResult face = ::testing::AssertionFailure();
    WaitUntil(kWaitLimit, [&] {
      screen = App().Shot(whole);
      face = ShowsTheFaceAt(screen, BoundingShape(Connection(), App().Client()), step.scale);
      return static_cast<bool>(face);
    });
    if (!face) return face;
    return CutAlongTheOutlineAt(screen, BoundingShape(Connection(), App().Client()), step.scale);
  }
};

TEST_P(LiveRescale, FollowsTheDesktopsScaleKeepingReadoutOperationAndPlace) {
  StartServer(GetParam(), kLargeScreen);
  Launch();
  App().Type("1 2 + 3");
  ASSERT_TRUE(ReadoutShows("3."));
  // Moved first, so that the place it keeps is its own.
  const Box start = App().Place();
  const auto strip = layout::ToPixels(layout::kTitleStrip);
  const int grab_x = start.x + strip.x + strip.w / 2;
  const int grab_y = start.y + strip.y + strip.h / 2;
  App().Xtest().Drag(grab_x, grab_y, grab_x + 30, grab_y + 20, kLeft);
  ASSERT_TRUE(WaitUntil(kWaitLimit, [&] { return App().Place() == Box{300, 122, 106, 168}; }))
      << "window at " << ToString(App().Place());
  // The scale changes once the manager has ended the move and the program has seen it end.
  if (GetParam() != Desktop::NoManager) {
    ASSERT_TRUE(ManagerCaughtUp());
  }
  ASSERT_TRUE(StillRunning());
  for (const RescaleStep& step : {
           RescaleStep{"Xft.dpi:\t192\n", 2, {600, 244, 212, 336}, "", "3."},
           // The same scale: the click's answer shows the change has been read.
           RescaleStep{"Xft.dpi:\t144\n", 2, {600, 244, 212, 336}, "=", "15"},
           RescaleStep{"Xft.antialias:\t1\nXft.dpi:\t288\n", 3, {900, 366, 318, 504}, "X", "15"},
           // Scale 5 would not fit at that place: the window moves as little as it must.
           RescaleStep{"Xft.dpi:\t480\n", 5, {750, 120, 530, 840}, "2", "2."},
           // Back at scale 1 where the user put it: the move scale 5 forced is not kept.
           RescaleStep{"", 1, {300, 122, 106, 168}, "=", "30"},
       }) {
    Server().LoadResources(step.resources);
    ASSERT_TRUE(DrawnAt(step)) << "Xft.dpi from \"" << step.resources << "\"";
    App().Type(step.keys);
    ASSERT_TRUE(ReadoutShows(step.readout)) << "after " << step.keys << " at scale " << step.scale;
    EXPECT_EQ(App().Place(), step.window) << "the keys moved the window";
  }
}

// A key held while the scale changes is still the key held: its release performs
// it and leaves its face at rest, drawn at the new scale.
TEST_P(LiveRescale, AKeyHeldAcrossTheChangeIsPerformedOnce) {
  StartServer(GetParam(), kLargeScreen);
  Launch();
  const auto seven = CalculatorApp::KeyRect(KeyRow("7"));
  const Image rest = App().Shot(seven);
  App().PressKey(KeyRow("7"), kLeft);
  // Held once the program shows it held: a manager's grab may hold the press back
  // from the program after the server has taken it.
  ASSERT_TRUE(WaitUntil(kWaitLimit, [&] { return App().Shot(seven) != rest; })) << "the 7 is not shown held";
  Server().LoadResources("Xft.dpi:\t192\n");
  const RescaleStep step{"Xft.dpi:\t192\n", 2, {540, 204, 212, 336}, "", "7."};
  ASSERT_TRUE(WaitUntil(kWaitLimit, [&] { return App().Place() == step.window; }))
      << "window at " << ToString(App().Place());
  App().Xtest().Release(kLeft);
  App().SetScale(2);
  EXPECT_TRUE(ReadoutShows("7."));
  EXPECT_TRUE(DrawnAt(step));
  App().Type("8");
  EXPECT_TRUE(ReadoutShows("78."));
}

INSTANTIATE_TEST_SUITE_P(X, LiveRescale, ::testing::Values(Desktop::NoManager, Desktop::Openbox),
                         [](const auto& info) {
                           return std::string(info.param == Desktop::Openbox ? "Openbox" : "NoManager");
                         });

// With no window manager the program places itself. A scale change that must
// move the window to keep it on the screen, and the change back, put it where it
// stood before: nothing but the scale moved it. A title-strip drag that spans a
// scale change goes on from where the change put the window, at the new size.
class RescaleWithoutManager : public CalculatorTest {
 protected:
  // Drags the window by its title strip from where it stands to `to` (its top-left).
  void DragTo(int to_x, int to_y) {
    const Box start = App().Place();
    const auto strip = layout::ToPixels(layout::kTitleStrip);
    const int grab_x = strip.x + strip.w / 2;
    const int grab_y = strip.y + strip.h / 2;
    App().Xtest().Drag(start.x + grab_x, start.y + grab_y, to_x + grab_x, to_y + grab_y, kLeft);
    ASSERT_TRUE(StandsAt({to_x, to_y, start.width, start.height}, "after the drag"));
  }

  ::testing::AssertionResult StandsAt(const Box& expected, const char* when) {
    if (WaitUntil(kWaitLimit, [&] { return App().Place() == expected; })) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << when << ": window at " << ToString(App().Place()) << ", not at "
                                         << ToString(expected);
  }
};

TEST_F(RescaleWithoutManager, ARoundTripOfTheScaleGivesThePlaceBack) {
  StartServer(Desktop::NoManager, {1024, 768});
  Launch();
  ASSERT_NO_FATAL_FAILURE(DragTo(740, 531));
  // Twice the place would leave the screen: kept on it, at its right and bottom edges.
  Server().LoadResources("Xft.dpi:\t192\n");
  ASSERT_TRUE(StandsAt({812, 432, 212, 336}, "at 192 dpi"));
  App().SetScale(2);
  ASSERT_TRUE(ReadoutShows("0."));
  Server().LoadResources("Xft.dpi:\t96\n");
  EXPECT_TRUE(StandsAt({740, 531, 106, 168}, "back at 96 dpi"));
  App().SetScale(1);
  EXPECT_TRUE(ReadoutShows("0."));
}

TEST_F(RescaleWithoutManager, ADragAcrossAScaleChangeGoesOnAtTheNewScale) {
  StartServer(Desktop::NoManager, kLargeScreen);
  Launch();
  const Box start = App().Place();
  const auto strip = layout::ToPixels(layout::kTitleStrip);
  const int x = start.x + strip.x + strip.w / 2;
  const int y = start.y + strip.y + strip.h / 2;
  Input& input = App().Xtest();
  input.MoveTo(x, y);
  input.Press(kLeft);
  for (int step = 1; step <= 5; ++step) input.MoveTo(x + 2 * step, y + 2 * step);
  ASSERT_TRUE(StandsAt({start.x + 10, start.y + 10, start.width, start.height}, "before the change"));
  // Twice the size at twice the place, the button still held.
  Server().LoadResources("Xft.dpi:\t192\n");
  const Box rescaled{2 * (start.x + 10), 2 * (start.y + 10), 212, 336};
  ASSERT_TRUE(StandsAt(rescaled, "after the change"));
  // From there it follows the pointer's travel since the change.
  for (int step = 1; step <= 5; ++step) input.MoveTo(x + 10 + 4 * step, y + 10 + 2 * step);
  EXPECT_TRUE(StandsAt({rescaled.x + 20, rescaled.y + 10, 212, 336}, "the drag going on"));
  input.Release(kLeft);
  input.MoveTo(x + 100, y + 100);
  App().SetScale(2);
  ASSERT_TRUE(StillRunning());
  EXPECT_TRUE(StandsAt({rescaled.x + 20, rescaled.y + 10, 212, 336}, "after the release"));
  EXPECT_TRUE(ReadoutShows("0.")) << "the drag performed something";
}

// The whole scale nearest dpi / 96, a half going up, at least 1; no Xft.dpi means
// 96, and no value that is not a finite positive number counts. The window never
// grows past the screen, and is kept on it.
struct DpiCase {
  const char* name;
  const char* resources;  // the desktop's X resources; empty: none loaded
  Box window;
  ScreenSize screen = kLargeScreen;
};
void PrintTo(const DpiCase& c, std::ostream* os) { *os << c.name; }

class DisplayScale : public CalculatorTest, public ::testing::WithParamInterface<DpiCase> {};

TEST_P(DisplayScale, WindowSizeFollowsTheWholeScale) {
  const DpiCase& c = GetParam();
  StartServer(Desktop::NoManager, c.screen);
  if (*c.resources != '\0') Server().LoadResources(c.resources);
  Launch(c.window.width / layout::ToPixels(layout::kWindow).w);
  EXPECT_EQ(App().Place(), c.window) << "window at " << ToString(App().Place());
  EXPECT_TRUE(ReadoutShows("0."));
}

INSTANTIATE_TEST_SUITE_P(
    X, DisplayScale,
    ::testing::Values(DpiCase{"NoResources", "", {270, 102, 106, 168}},
                      DpiCase{"NoXftDpi", "Xft.antialias:\t1\nXft.hinting:\t1\n", {270, 102, 106, 168}},
                      DpiCase{"Dpi96", "Xft.dpi:\t96\n", {270, 102, 106, 168}},
                      DpiCase{"Dpi120", "Xft.dpi:\t120\n", {270, 102, 106, 168}},
                      DpiCase{"Dpi144", "Xft.dpi:\t144\n", {540, 204, 212, 336}},
                      DpiCase{"Dpi192", "Xft.dpi:\t192\n", {540, 204, 212, 336}},
                      DpiCase{"Dpi240", "Xft.dpi:\t240\n", {810, 306, 318, 504}},
                      DpiCase{"Dpi288", "Xft.dpi:\t288\n", {810, 306, 318, 504}},
                      DpiCase{"Infinite", "Xft.dpi:\tinf\n", {270, 102, 106, 168}},
                      DpiCase{"Negative", "Xft.dpi:\t-192\n", {270, 102, 106, 168}},
                      DpiCase{"Zero", "Xft.dpi:\t0\n", {270, 102, 106, 168}},
                      // 1280 x 960 holds scale 5 at most, 1280 x 1024 scale 6.
                      DpiCase{"Huge", "Xft.dpi:\t1e308\n", {750, 120, 530, 840}},
                      DpiCase{"Dpi960", "Xft.dpi:\t960\n", {644, 16, 636, 1008}, {1280, 1024}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace deskcalc::x11test
