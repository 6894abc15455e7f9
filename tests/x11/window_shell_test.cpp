// The calculator's window on a real X server: where and how it maps, its rounded
// shape, no task-bar entry, the drag by the title strip and the close box.

#include "tests/x11/calculator_test.h"

#include "tests/x11/xlib.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "art/pictures.h"
#include "tests/x11/picture_image.h"
#include "layout/key_table.h"

namespace deskcalc::x11test {
namespace {

constexpr layout::PixelRect kWindowRect = layout::ToPixels(layout::kWindow);
constexpr layout::PixelRect kStrip = layout::ToPixels(layout::kTitleStrip);
// The close box in window pixels: its place in the strip, moved by the strip's place.
constexpr layout::PixelRect kCloseBox = [] {
  layout::PixelRect box = layout::ToPixels(layout::kCloseBox);
  box.x += kStrip.x;
  box.y += kStrip.y;
  return box;
}();

bool Inside(const layout::PixelRect& r, int x, int y) {
  return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

// The window is the face picture but for the readout's text and the close box's own
// face, each channel within `tolerance` of the picture's.
::testing::AssertionResult ShowsTheFaceAtRest(CalculatorApp& app, Display* display, int tolerance) {
  const Image face = FromPicture(art::Face());
  const Image screen = app.Shot(kWholeWindow);
  const auto shape = BoundingShape(display, app.Client());
  const auto readout = layout::ToPixels(layout::kReadout);
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      if (Inside(readout, x, y) || Inside(kCloseBox, x, y) || !ShapeContains(shape, x, y)) continue;
      for (const int shift : {0, 8, 16}) {
        const int seen = static_cast<int>((screen.At(x, y) >> shift) & 0xff);
        const int wanted = static_cast<int>((face.At(x, y) >> shift) & 0xff);
        if (std::abs(seen - wanted) <= tolerance) continue;
        return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << std::hex << screen.At(x, y)
                                             << ", the face picture's " << face.At(x, y);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// The same checks with and without a window manager: the program asks for these
// itself, and openbox must not undo them.
class WindowPlacement : public CalculatorTest, public ::testing::WithParamInterface<Desktop> {};

TEST_P(WindowPlacement, MapsUndecoratedAtItsPlaceAndSize) {
  Start(GetParam());
  const Box expected{270, 102, 106, 168};
  EXPECT_EQ(App().Place(), expected) << "window at " << ToString(App().Place());
  // Undecorated: whatever holds the window on the desktop is no larger than the window.
  const auto top = ScreenBox(Connection(), TopLevelOf(Connection(), App().Client()));
  ASSERT_TRUE(top.has_value());
  EXPECT_EQ(*top, expected) << "top-level frame at " << ToString(*top);
  for (unsigned long extent : Property32(Connection(), App().Client(), "_NET_FRAME_EXTENTS")) {
    EXPECT_EQ(extent, 0u) << "the window manager gave the window a frame";
  }
}

TEST_P(WindowPlacement, ShapeCutsTheCornersAndKeepsTheEdges) {
  Start(GetParam());
  const auto shape = BoundingShape(Connection(), App().Client());
  const int right = kWindowRect.w - 1;
  const int bottom = kWindowRect.h - 1;
  const int middle_x = kWindowRect.w / 2;
  const int middle_y = kWindowRect.h / 2;
  for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {right, 0}, {0, bottom}, {right, bottom}}) {
    EXPECT_FALSE(ShapeContains(shape, x, y)) << "corner pixel " << x << "," << y << " is inside the shape";
  }
  for (auto [x, y] :
       std::vector<std::pair<int, int>>{{middle_x, 0}, {0, middle_y}, {right, middle_y}, {middle_x, bottom}}) {
    EXPECT_TRUE(ShapeContains(shape, x, y)) << "edge pixel " << x << "," << y << " is outside the shape";
  }
  // Row by row the cut follows the face's drawn outline: nothing of the white
  // beyond it is left in the window, nothing of the outline or the body is cut away.
  const Image face = FromPicture(art::Face());
  const std::vector<bool> beyond = BeyondOutline(face);
  ASSERT_EQ(face.width, kWindowRect.w);
  ASSERT_EQ(face.height, kWindowRect.h);
  for (int y = 0; y < kWindowRect.h; ++y) {
    for (int x = 0; x < kWindowRect.w; ++x) {
      const bool face_beyond = beyond[static_cast<std::size_t>(y * face.width + x)];
      ASSERT_NE(ShapeContains(shape, x, y), face_beyond)
          << "pixel " << x << "," << y << ": "
          << (face_beyond ? "white beyond the outline is inside the shape" : "the face's outline or body is cut away");
    }
  }
  // And on the screen: the corner shows the desktop, the edges show the face's black outline.
  const Image screen = App().Shot({0, 0, kWindowRect.w, kWindowRect.h});
  EXPECT_EQ(screen.At(0, 0), kDesktopColour);
  EXPECT_EQ(screen.At(right, bottom), kDesktopColour);
  EXPECT_TRUE(IsDark(screen.At(0, middle_y)));
  EXPECT_TRUE(IsDark(screen.At(middle_x, bottom)));
}

// At rest every key's normal face matches the face picture under it, so the window
// is the face picture but for the readout's text and the close box's own face.
TEST_P(WindowPlacement, AtRestShowsTheFacePictureAndTheReadout) {
  Start(GetParam());
  EXPECT_TRUE(ShowsTheFaceAtRest(App(), Connection(), 0));
  EXPECT_TRUE(ReadoutShows("0."));
}

// Asked for once: the state lists the request a single time.
TEST_P(WindowPlacement, HasNoTaskbarEntry) {
  Start(GetParam());
  const auto state = Property32(Connection(), App().Client(), "_NET_WM_STATE");
  const Atom skip = XInternAtom(Connection(), "_NET_WM_STATE_SKIP_TASKBAR", False);
  EXPECT_EQ(std::count(state.begin(), state.end(), skip), 1);
}

TEST_P(WindowPlacement, ClearKeyKeepsPlaceAndShape) {
  Start(GetParam());
  const Box place = App().Place();
  const auto shape = BoundingShape(Connection(), App().Client());
  App().Type("7 C");
  ASSERT_TRUE(ReadoutShows("0."));
  EXPECT_EQ(App().Place(), place);
  const auto after = BoundingShape(Connection(), App().Client());
  for (int y = 0; y < kWindowRect.h; ++y) {
    for (int x = 0; x < kWindowRect.w; ++x) {
      ASSERT_EQ(ShapeContains(after, x, y), ShapeContains(shape, x, y)) << "pixel " << x << "," << y;
    }
  }
}

// The window's icon: both pictures, 16 x 16 and 32 x 32, as _NET_WM_ICON images.
TEST_P(WindowPlacement, CarriesBothIcons) {
  Start(GetParam());
  const auto data = Property32(Connection(), App().Client(), "_NET_WM_ICON");
  for (const Image& icon : {FromPicture(art::Icon16()), FromPicture(art::Icon32())}) {
    // The property is a run of images, each its width, its height and its ARGB pixels.
    bool found = false;
    for (std::size_t at = 0; at + 2 <= data.size() && !found;
         at += 2 + static_cast<std::size_t>(data[at] * data[at + 1])) {
      const bool same_size = data[at] == static_cast<unsigned long>(icon.width) &&
                             data[at + 1] == static_cast<unsigned long>(icon.height);
      if (!same_size) continue;
      found = true;
      ASSERT_LE(at + 2 + icon.pixels.size(), data.size());
      for (std::size_t i = 0; i < icon.pixels.size(); ++i) {
        const unsigned long argb = data[at + 2 + i] & 0xffffffffUL;
        const unsigned long expected = icon.pixels[i] == kTransparent ? 0UL : (0xff000000UL | icon.pixels[i]);
        // A transparent pixel's colour does not matter.
        const unsigned long mask = expected == 0 ? 0xff000000UL : 0xffffffffUL;
        ASSERT_EQ(argb & mask, expected) << icon.width << "x" << icon.height << " icon, pixel " << i;
      }
    }
    EXPECT_TRUE(found) << "no " << icon.width << "x" << icon.height << " image in _NET_WM_ICON";
  }
}

INSTANTIATE_TEST_SUITE_P(X, WindowPlacement, ::testing::Values(Desktop::NoManager, Desktop::Openbox),
                         [](const auto& info) { return std::string(TraitsOf(info.param).name); });

// On every common depth of screen the face is drawn in its own greys: exactly where
// the screen can show them (an 8-bit colour map, 24 and 30 bits), to the nearest
// shade with 5 or 6 bits a channel, and a key pressed shows its inverse.
class OnScreenDepth : public CalculatorTest, public ::testing::WithParamInterface<int> {};

TEST_P(OnScreenDepth, DrawsTheFaceInItsOwnGreys) {
  const int depth = GetParam();
  StartServer(Desktop::NoManager, ScreenSize{.depth = depth});
  Launch();
  EXPECT_TRUE(ShowsTheFaceAtRest(App(), Connection(), depth == 15 || depth == 16 ? 8 : 0)) << "depth " << depth;
  const std::size_t seven = KeyRow("7");
  const auto rect = CalculatorApp::KeyRect(seven);
  App().PressKey(seven, kLeft);
  const Image pressed = FromPicture(art::KeyFace(seven, true));
  EXPECT_TRUE(WaitUntil(kWaitLimit, [&] { return App().Shot(rect) == pressed; })) << "depth " << depth;
  App().Xtest().Release(kLeft);
  EXPECT_TRUE(ReadoutShows("7."));
}

INSTANTIATE_TEST_SUITE_P(X, OnScreenDepth, ::testing::Values(8, 15, 16, 24, 30),
                         [](const auto& info) { return "Depth" + std::to_string(info.param); });

// Dragging, under openbox (the move is the window manager's work): only a left
// drag on the title strip moves the window.
struct DragCase {
  const char* name;
  int from_x;  // where the press is, in window pixels
  int from_y;
  unsigned button;
  bool moves;
};
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class Drag : public CalculatorTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(Drag, MovesByThePointersTravelOnlyByTheTitleStripsLeftButton) {
  const DragCase& c = GetParam();
  Start(Desktop::Openbox);
  const Box before = App().Place();
  constexpr int kDx = 60;
  constexpr int kDy = 45;
  const int from_x = before.x + c.from_x;
  const int from_y = before.y + c.from_y;
  App().Xtest().Drag(from_x, from_y, from_x + kDx, from_y + kDy, c.button);
  Box expected = before;
  if (c.moves) {
    expected.x += kDx;
    expected.y += kDy;
    WaitUntil(kWaitLimit, [&] { return App().Place() == expected; });
  } else {
    // What the program handed on, the window manager has acted on.
    ASSERT_TRUE(StillRunning());
    ASSERT_TRUE(ManagerCaughtUp());
  }
  EXPECT_EQ(App().Place(), expected) << "window at " << ToString(App().Place()) << ", was at " << ToString(before);
  EXPECT_TRUE(StillRunning());
  EXPECT_TRUE(ReadoutShows("0.")) << "the drag performed something";
}

// The strip's middle lies well right of the close box.
constexpr int kStripX = kStrip.x + kStrip.w / 2;
constexpr int kStripY = kStrip.y + kStrip.h / 2;

INSTANTIATE_TEST_SUITE_P(X, Drag,
                         ::testing::Values(DragCase{"StripLeft", kStripX, kStripY, kLeft, true},
                                           DragCase{"StripRight", kStripX, kStripY, kRight, false},
                                           DragCase{"StripMiddle", kStripX, kStripY, kMiddle, false},
                                           DragCase{"BodyLeft", 50, 48, kLeft, false},
                                           DragCase{"ReadoutLeft", 50, 37, kLeft, false},
                                           DragCase{"GapBetweenKeysLeft", 29, 80, kLeft, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The close box: the left button's release ends the program wherever it happens;
// other buttons do nothing at all.
struct CloseCase {
  const char* name;
  unsigned button;
  int release_dx;  // how far right of the box's middle the pointer is at the release
  int release_dy;
  bool ends;
};
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class CloseBoxClicks : public CalculatorTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseBoxClicks, LeftReleaseEndsTheProgram) {
  const CloseCase& c = GetParam();
  Start(Desktop::Openbox);
  const Image rest = FromPicture(art::CloseUp());
  ASSERT_TRUE(WaitUntil(kWaitLimit, [&] { return App().Shot(kCloseBox) == rest; }))
      << "the close box at rest shows\n" << Art(App().Shot(kCloseBox));
  const Box place = App().Place();
  const int x = place.x + kCloseBox.x + kCloseBox.w / 2;
  const int y = place.y + kCloseBox.y + kCloseBox.h / 2;
  App().Xtest().MoveTo(x, y);
  App().Xtest().Press(c.button);
  // Held: the left button shows the pressed face, another shows nothing new.
  if (c.ends) {
    const Image pressed = FromPicture(art::CloseDown());
    EXPECT_TRUE(WaitUntil(kWaitLimit, [&] { return App().Shot(kCloseBox) == pressed; }))
        << "the close box held shows\n" << Art(App().Shot(kCloseBox));
  } else {
    ASSERT_TRUE(App().CaughtUp());
    EXPECT_EQ(App().Shot(kCloseBox), rest) << "the close box held shows\n" << Art(App().Shot(kCloseBox));
  }
  App().Xtest().MoveTo(x + c.release_dx, y + c.release_dy);
  ASSERT_TRUE(App().CaughtUp());
  ASSERT_TRUE(ManagerCaughtUp());
  EXPECT_EQ(App().Place(), place) << "holding the close box moved the window";
  App().Xtest().Release(c.button);
  if (c.ends) {
    EXPECT_TRUE(EndsCleanly());
    return;
  }
  ASSERT_TRUE(StillRunning());
  EXPECT_EQ(App().Shot(kCloseBox), rest) << "the close box's face after the release";
  EXPECT_EQ(App().Place(), place);
  // The box still works: a left click ends the program.
  App().Xtest().Click(x, y, kLeft);
  EXPECT_TRUE(EndsCleanly());
}

INSTANTIATE_TEST_SUITE_P(X, CloseBoxClicks,
                         ::testing::Values(CloseCase{"LeftOnTheBox", kLeft, 0, 0, true},
                                           CloseCase{"LeftReleasedOffTheBox", kLeft, 60, 70, true},
                                           CloseCase{"LeftReleasedOffTheWindow", kLeft, 300, 200, true},
                                           CloseCase{"Right", kRight, 0, 0, false},
                                           CloseCase{"Middle", kMiddle, 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the server offers a visual with alpha the window takes it, its pixels
// outside the rounded outline transparent beside the shape: with no compositor
// and with one (xcompmgr) the corners show the desktop and the face is the face
// picture. (sway and weston honour the alpha, not the shape.)
class TransparentCorners : public CalculatorTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TransparentCorners, ShowTheDesktopBesideAnUnchangedFace) {
  const bool composited = GetParam();
  StartServer(Desktop::NoManager);
  std::unique_ptr<Child> compositor;
  if (composited) {
    compositor = std::make_unique<Child>(ChildOptions{.argv = {"xcompmgr"},
                                                      .environment = {{"DISPLAY", Server().Name()}},
                                                      .log_path = Server().LogDir() + "/xcompmgr.log",
                                                      .keep_fd = -1});
    // A compositing manager owns the screen's _NET_WM_CM_S0 selection.
    const Atom selection = XInternAtom(Connection(), "_NET_WM_CM_S0", False);
    ASSERT_TRUE(WaitUntil(kWaitLimit, [&] { return XGetSelectionOwner(Connection(), selection) != kXNone; }))
        << "xcompmgr does not start";
  }
  Launch();
  XVisualInfo alpha{};
  const bool offered = XMatchVisualInfo(Connection(), DefaultScreen(Connection()), 32, TrueColor, &alpha) != 0;
  XWindowAttributes attributes{};
  ASSERT_NE(XGetWindowAttributes(Connection(), App().Client(), &attributes), 0);
  EXPECT_EQ(attributes.depth, offered ? 32 : DefaultDepth(Connection(), DefaultScreen(Connection())));
  const Box at = App().Place();
  const std::vector<std::pair<int, int>> corners{
      {0, 0}, {at.width - 1, 0}, {0, at.height - 1}, {at.width - 1, at.height - 1}, {1, 1}, {at.width - 2, 1}};
  // The desktop as it shows clear of the window: the root's colour, or the one a
  // compositor paints there itself (xcompmgr's grey, with no wallpaper set).
  const auto desktop = [&] { return Grab(Connection(), at.x - 20, at.y + 20, 1, 1).At(0, 0); };
  const auto bare = [&] {
    return std::all_of(corners.begin(), corners.end(), [&](std::pair<int, int> c) {
      return Grab(Connection(), at.x + c.first, at.y + c.second, 1, 1).At(0, 0) == desktop();
    });
  };
  const auto seen = [&] {
    std::string shown;
    for (const auto& [x, y] : corners) {
      shown += " " + std::to_string(x) + "," + std::to_string(y) + ": " +
               std::to_string(Grab(Connection(), at.x + x, at.y + y, 1, 1).At(0, 0));
    }
    return shown;
  };
  EXPECT_TRUE(WaitUntil(kWaitLimit, bare)) << (composited ? "composited, " : "") << "the corners show" << seen()
                                           << ", not the desktop's " << desktop();
  EXPECT_TRUE(WaitUntil(kWaitLimit, [&] { return static_cast<bool>(ShowsTheFaceAtRest(App(), Connection(), 0)); }));
  EXPECT_TRUE(ShowsTheFaceAtRest(App(), Connection(), 0)) << (composited ? "composited" : "");
  if (composited && offered) {
    // As a compositor that ignores the shape shows it: the window unshaped, its
    // corners redrawn by the program, transparent.
    XShapeCombineMask(Connection(), App().Client(), ShapeBounding, 0, 0, kXNone, ShapeSet);
    XSync(Connection(), False);
    EXPECT_TRUE(WaitUntil(kWaitLimit, bare)) << "unshaped, the corners show" << seen() << ", not the desktop's "
                                             << desktop();
  }
  App().Type("7");
  EXPECT_TRUE(ReadoutShows("7."));
}

INSTANTIATE_TEST_SUITE_P(X, TransparentCorners, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "WithXcompmgr" : "WithoutCompositor"); });

}  // namespace
}  // namespace deskcalc::x11test
