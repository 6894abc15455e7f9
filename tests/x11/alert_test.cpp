// Division by zero through real clicks: the calculator opens its own message box,
// a modal dialog of the calculator drawn from the program's pictures and font at
// the calculator's scale, centred over it and kept on the screen. The calculator
// takes no input while it is open; OK, Enter, Space, Escape and the window
// manager's close dismiss it, and the "=" goes on. No font library is ever loaded.

#include "tests/x11/calculator_test.h"

#include "tests/x11/xlib.h"

#include <fstream>
#include <ostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "art/pictures.h"
#include "engine/divide_by_zero_alert.h"
#include "tests/x11/child_process.h"
#include "tests/x11/icewm.h"
#include "tests/x11/xpm_image.h"
#include "layout/message_places.h"
#include "layout/places.h"

namespace deskcalc::x11test {
namespace {

constexpr ScreenSize kLargeScreen{1280, 960};

// Each pixel of `image` as a scale x scale block.
Image Enlarged(const Image& image, int scale) {
  Image large{image.width * scale, image.height * scale, {}};
  for (int y = 0; y < large.height; ++y) {
    for (int x = 0; x < large.width; ++x) large.pixels.push_back(image.At(x / scale, y / scale));
  }
  return large;
}

void Paste(Image& onto, const Image& picture, int x0, int y0) {
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      onto.pixels[static_cast<std::size_t>((y0 + y) * onto.width + x0 + x)] = picture.At(x, y);
    }
  }
}

// The box as it should look: its face with the icon, the text set from the
// font's glyphs and the OK button's normal or pressed face, enlarged to the scale.
Image ExpectedBox(int scale, bool ok_pressed) {
  Image box = FromXpm(art::MessageFace());
  const auto icon = layout::ToPixels(layout::kMessageIcon);
  Paste(box, FromXpm(art::Exclamation()), icon.x, icon.y);
  const auto ok = layout::ToPixels(layout::kMessageOk);
  Paste(box, FromXpm(art::OkFace(ok_pressed)), ok.x, ok.y);
  const auto text = layout::ToPixels(layout::kMessageText);
  int x = text.x;
  for (const char ch : kDivideByZeroText) {
    const art::Glyph* glyph = art::FindGlyph(ch);
    if (glyph == nullptr) {
      ADD_FAILURE() << "the font has no '" << ch << "'";
      continue;
    }
    for (int row = 0; row < art::kFontHeight; ++row) {
      for (int col = 0; col < glyph->width; ++col) {
        if (glyph->rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] == '#') {
          box.pixels[static_cast<std::size_t>((text.y + row) * box.width + x + col)] = 0x000000;
        }
      }
    }
    x += glyph->advance;
  }
  return Enlarged(box, scale);
}

// The shared libraries the process has mapped, as /proc/PID/maps names them.
std::string MappedFiles(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class MessageBoxTest : public CalculatorTest {
 protected:
  // Starts the calculator under `wm` and divides 8 by 0; the box when it opens.
  Window DivideByZero(WindowManager wm, int scale = 1, ScreenSize screen = {}) {
    StartServer(wm, screen);
    if (scale == 2) Server().LoadResources("Xft.dpi:\t192\n");
    Launch(scale);
    App().Type("8 / 0 =");
    return FindBox();
  }

  // The viewable top-level window titled "Calculator" that is not the calculator.
  Window FindBox() { return App().WaitForMessage(); }

  Box BoxPlace(Window box) { return ScreenBox(Connection(), box).value_or(Box{}); }

  // Waits until the box shows `expected`.
  ::testing::AssertionResult BoxShows(Window box, const Image& expected) {
    std::optional<Image> seen;
    if (WaitUntil(kWaitLimit, [&] {
          seen = GrabWindow(Connection(), box, 0, 0, expected.width, expected.height);
          return seen == expected;
        })) {
      return ::testing::AssertionSuccess();
    }
    if (!seen) return ::testing::AssertionFailure() << "the box cannot be read";
    for (int y = 0; y < expected.height; ++y) {
      for (int x = 0; x < expected.width; ++x) {
        if (seen->At(x, y) != expected.At(x, y)) {
          return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << std::hex << seen->At(x, y)
                                               << ", not " << expected.At(x, y) << "; the box shows\n"
                                               << Art(*seen);
        }
      }
    }
    return ::testing::AssertionFailure() << "the box is " << seen->width << " x " << seen->height;
  }

  // The middle of the OK button on the screen.
  std::pair<int, int> OkMiddle(Window box, int scale) {
    const Box place = BoxPlace(box);
    const auto ok = layout::ToPixels(layout::kMessageOk, scale);
    return {place.x + ok.x + ok.w / 2, place.y + ok.y + ok.h / 2};
  }

  ::testing::AssertionResult Dismissed(Window box) {
    if (WaitUntil(kWaitLimit, [&] { return !Viewable(Connection(), box); })) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the box stays open";
  }
};

class AtScale : public MessageBoxTest, public ::testing::WithParamInterface<int> {};

// The whole life of one box under openbox: a modal dialog of the calculator,
// framed, centred, drawn at the calculator's scale without any font library; the
// calculator frozen meanwhile; OK's pressed face, and the "=" going on after it.
TEST_P(AtScale, DrawnByTheProgramAtTheCalculatorsScaleAndDismissedByOk) {
  const int scale = GetParam();
  const Window box = DivideByZero(WindowManager::Openbox, scale, kLargeScreen);
  ASSERT_NE(box, kXNone) << "no window titled \"Calculator\" besides the calculator";

  Window owner = kXNone;
  XGetTransientForHint(Connection(), box, &owner);
  EXPECT_EQ(owner, App().Client()) << "the box is not transient for the calculator";
  EXPECT_TRUE(HasAtom(Connection(), box, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG"));
  EXPECT_TRUE(HasAtom(Connection(), box, "_NET_WM_STATE", "_NET_WM_STATE_MODAL"));
  EXPECT_NE(TopLevelOf(Connection(), box), box) << "the window manager did not frame the box";

  const auto size = layout::ToPixels(layout::kMessageBox, scale);
  const Box place = BoxPlace(box);
  EXPECT_EQ(place.width, size.w);
  EXPECT_EQ(place.height, size.h);
  EXPECT_TRUE(CentredOver(place, App().Place()));
  EXPECT_TRUE(BoxShows(box, ExpectedBox(scale, false)));

  const std::string maps = MappedFiles(App().Process().Pid());
  for (const char* library : {"libXft", "libfontconfig", "libfreetype"}) {
    EXPECT_EQ(maps.find(library), std::string::npos) << library << " is loaded:\n" << maps;
  }

  // A click on a key below the box shows nothing and does nothing: by the time
  // the press on OK that follows it shows, the key is still at rest.
  const std::size_t zero = KeyRow("0");
  const auto rect = CalculatorApp::KeyRect(zero, scale);
  const Image rest = App().Shot(rect);
  App().ClickKey(zero, kLeft);
  const auto [x, y] = OkMiddle(box, scale);
  App().Xtest().MoveTo(x, y);
  App().Xtest().Press(kLeft);
  EXPECT_TRUE(BoxShows(box, ExpectedBox(scale, true))) << "OK does not show its pressed face";
  EXPECT_EQ(App().Shot(rect), rest) << "key 0 reacted under the box:\n" << Art(App().Shot(rect));
  App().Xtest().Release(kLeft);
  EXPECT_TRUE(Dismissed(box));
  // The "=" goes on: the first operand shows again, and the 0 clicked meanwhile is lost.
  EXPECT_TRUE(ReadoutShows("8"));
  App().Type("+ 1 =");
  EXPECT_TRUE(ReadoutShows("9"));
  // And the window manager still moves the calculator afterwards.
  const Box before = App().Place();
  const auto strip = layout::ToPixels(layout::kTitleStrip, scale);
  const int sx = before.x + strip.x + strip.w / 2;
  const int sy = before.y + strip.y + strip.h / 2;
  App().Xtest().Drag(sx, sy, sx + 30, sy + 20, kLeft);
  const Box moved{before.x + 30, before.y + 20, before.width, before.height};
  EXPECT_TRUE(WaitUntil(kWaitLimit, [&] { return App().Place() == moved; }))
      << "window at " << ToString(App().Place()) << " after a drag from " << ToString(before);
}

INSTANTIATE_TEST_SUITE_P(Scales, AtScale, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) { return "Scale" + std::to_string(info.param); });

// The desktop's scale changes while the box is open: the box follows the
// calculator to the new scale, centred over it again, and still works.
class FollowsTheScale : public MessageBoxTest, public ::testing::WithParamInterface<WindowManager> {};

TEST_P(FollowsTheScale, RedrawnAtTheNewScaleOverTheCalculator) {
  const Window box = DivideByZero(GetParam(), 1, kLargeScreen);
  ASSERT_NE(box, kXNone) << "no box";
  Server().LoadResources("Xft.dpi:\t192\n");
  const Box calculator{540, 204, 212, 336};
  ASSERT_TRUE(WaitUntil(kWaitLimit, [&] { return App().Place() == calculator; }))
      << "calculator at " << ToString(App().Place());
  App().SetScale(2);
  const auto size = layout::ToPixels(layout::kMessageBox, 2);
  ASSERT_TRUE(WaitUntil(kWaitLimit, [&] {
    const Box place = BoxPlace(box);
    return place.width == size.w && place.height == size.h && CentredOver(place, calculator);
  })) << "the box at " << ToString(BoxPlace(box));
  EXPECT_TRUE(BoxShows(box, ExpectedBox(2, false)));
  const auto [x, y] = OkMiddle(box, 2);
  App().Xtest().Click(x, y, kLeft);
  EXPECT_TRUE(Dismissed(box));
  EXPECT_TRUE(ReadoutShows("8"));
  App().Type("+ 1 =");
  EXPECT_TRUE(ReadoutShows("9"));
}

INSTANTIATE_TEST_SUITE_P(Managers, FollowsTheScale, ::testing::Values(WindowManager::NoManager, WindowManager::Openbox),
                         [](const auto& info) {
                           return std::string(info.param == WindowManager::Openbox ? "Openbox" : "NoManager");
                         });

// Every other way to dismiss the box, and the calculator going on after each.
struct DismissCase {
  const char* name;
  KeySym key;  // kXNone: the window manager's close
};
void PrintTo(const DismissCase& c, std::ostream* os) { *os << c.name; }

class DismissedBy : public MessageBoxTest, public ::testing::WithParamInterface<DismissCase> {};

TEST_P(DismissedBy, KeyOrWindowManagerCloseActsAsOk) {
  const Window box = DivideByZero(WindowManager::Openbox);
  ASSERT_NE(box, kXNone);
  ASSERT_TRUE(BoxShows(box, ExpectedBox(1, false)));
  if (GetParam().key == kXNone) {
    // What a task bar or a pager sends: the manager then asks the box to close.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = box;
    event.xclient.message_type = XInternAtom(Connection(), "_NET_CLOSE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = 2;  // from a pager
    XSendEvent(Connection(), Server().Root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(Connection());
  } else {
    // The keyboard goes to the box, as a person's click on it would send it there.
    ASSERT_TRUE(WaitUntil(kWaitLimit, [&] {
      XSetInputFocus(Connection(), box, RevertToParent, CurrentTime);
      Window focus = kXNone;
      int revert = 0;
      XGetInputFocus(Connection(), &focus, &revert);
      return focus == box;
    })) << "the box does not take the keyboard";
    App().Xtest().Chord({GetParam().key});
  }
  EXPECT_TRUE(Dismissed(box));
  EXPECT_TRUE(ReadoutShows("8"));
  EXPECT_TRUE(StillRunning());
  App().Type("+ 1 =");
  EXPECT_TRUE(ReadoutShows("9"));
}

INSTANTIATE_TEST_SUITE_P(Ways, DismissedBy,
                         ::testing::Values(DismissCase{"Return", XK_Return}, DismissCase{"KeypadEnter", XK_KP_Enter},
                                           DismissCase{"Space", XK_space}, DismissCase{"Escape", XK_Escape},
                                           DismissCase{"WindowManagerClose", kXNone}),
                         [](const ::testing::TestParamInfo<DismissCase>& info) { return info.param.name; });

// A double click on "=" with 8 / 0 pending: the first click opens the box, the
// second (about 30 ms later, with any button) must not dismiss it. The box is
// still there when a later press on OK shows its pressed face.
class DoubleClick : public MessageBoxTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(DoubleClick, OnEqualsLeavesTheBoxOpen) {
  const unsigned button = GetParam();
  StartServer(WindowManager::Openbox);
  Launch();
  App().Type("8 / 0");
  App().ClickKey(KeyRow("="), button);
  App().ClickKey(KeyRow("="), button);
  const Window box = FindBox();
  ASSERT_NE(box, kXNone);
  const auto [x, y] = OkMiddle(box, 1);
  App().Xtest().MoveTo(x, y);
  App().Xtest().Press(kLeft);
  EXPECT_TRUE(BoxShows(box, ExpectedBox(1, true))) << "the box did not wait for a press on OK";
  App().Xtest().Release(kLeft);
  EXPECT_TRUE(Dismissed(box));
  EXPECT_TRUE(ReadoutShows("8"));
}

INSTANTIATE_TEST_SUITE_P(Buttons, DoubleClick, ::testing::Values(kLeft, kMiddle, kRight),
                         [](const ::testing::TestParamInfo<unsigned>& info) {
                           return "Button" + std::to_string(info.param);
                         });

// Limits and settings that make font libraries fail change nothing: once the
// calculator starts under them, its box shows and works. (A limit under which the
// calculator cannot start at all is no case for the box: that test is skipped.)
struct HarshCase {
  const char* name;
  const char* setup;  // shell lines run before the program
};
void PrintTo(const HarshCase& c, std::ostream* os) { *os << c.name; }

class UnderHarshLimits : public MessageBoxTest, public ::testing::WithParamInterface<HarshCase> {};

TEST_P(UnderHarshLimits, TheBoxStillShowsAndWorks) {
  StartServer(WindowManager::Openbox);
  try {
    LaunchAfter(GetParam().setup);
  } catch (const std::runtime_error& e) {
    GTEST_SKIP() << "the calculator does not start with \"" << GetParam().setup << "\": " << e.what();
  }
  App().Type("8 / 0 =");
  const Window box = FindBox();
  ASSERT_NE(box, kXNone) << "no box";
  EXPECT_TRUE(BoxShows(box, ExpectedBox(1, false)));
  const auto [x, y] = OkMiddle(box, 1);
  App().Xtest().Click(x, y, kLeft);
  EXPECT_TRUE(Dismissed(box));
  EXPECT_TRUE(ReadoutShows("8"));
  EXPECT_TRUE(StillRunning());
}

INSTANTIATE_TEST_SUITE_P(Limits, UnderHarshLimits,
                         ::testing::Values(HarshCase{"LittleAddressSpace", "ulimit -v 10400"},
                                           HarshCase{"SomeAddressSpace", "ulimit -v 13000"},
                                           HarshCase{"FourFiles", "ulimit -n 4"},
                                           HarshCase{"NoFontSettings", "export FONTCONFIG_FILE=/nonexistent"}),
                         [](const ::testing::TestParamInfo<HarshCase>& info) { return info.param.name; });

// Where the box opens under each window manager the tests use: centred over the
// calculator, wherever the pointer is, and on the screen even when the calculator
// hangs over the screen's edge.
// Which window manager runs besides the one the server starts.
enum class Added { Nothing, IceWm, I3 };

struct PlaceCase {
  const char* name;
  WindowManager wm;
  Added added;
  ScreenSize screen;
  bool at_right_edge;  // centred, it would leave the screen: it keeps to the right edge
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

// i3 with its stock settings, less the programs they start. It floats a dialog,
// and puts a new floating window off the place it asks for.
std::unique_ptr<Child> StartI3(XServer& server) {
  const std::string config = server.LogDir() + "/i3.config";
  std::ifstream stock("/etc/i3/config");
  std::ofstream out(config);
  for (std::string line; std::getline(stock, line);) {
    const auto first = line.find_first_not_of(" \t");
    if (first != std::string::npos && line.compare(first, 4, "exec") == 0) continue;
    out << line << "\n";
  }
  out.close();
  auto i3 = std::make_unique<Child>(ChildOptions{.argv = {"i3", "-c", config},
                                                 .environment = {{"DISPLAY", server.Name()}, {"HOME", server.LogDir()}},
                                                 .log_path = server.LogDir() + "/i3.log",
                                                 .keep_fd = -1});
  AwaitWindowManager(server.Connection(), "i3");
  return i3;
}

class OpensAt : public MessageBoxTest, public ::testing::WithParamInterface<PlaceCase> {
 protected:
  // The managers go first, so nothing writes into the logs' folder once it is cleared.
  void TearDown() override {
    icewm_.reset();
    i3_.reset();
    MessageBoxTest::TearDown();
  }
  std::unique_ptr<IceWm> icewm_;
  std::unique_ptr<Child> i3_;
};

TEST_P(OpensAt, CentredOverTheCalculatorAndOnTheScreen) {
  const PlaceCase& c = GetParam();
  StartServer(c.wm, c.screen);
  switch (c.added) {
    case Added::Nothing: break;
    case Added::IceWm: icewm_ = std::make_unique<IceWm>(Server()); break;
    case Added::I3: i3_ = StartI3(Server()); break;
  }
  Launch();
  App().Type("8 / 0 =");
  const Window box = FindBox();
  ASSERT_NE(box, kXNone);
  ASSERT_TRUE(BoxShows(box, ExpectedBox(1, false)));
  const Box place = BoxPlace(box);
  const Box calculator = App().Place();
  const auto frame = ScreenBox(Connection(), TopLevelOf(Connection(), box));
  ASSERT_TRUE(frame.has_value());
  EXPECT_TRUE(frame->x >= 0 && frame->y >= 0 && frame->x + frame->width <= c.screen.width &&
              frame->y + frame->height <= c.screen.height)
      << "the box's frame at " << ToString(*frame) << " leaves the screen";
  if (c.at_right_edge) {
    // Kept clear of the edge by a frame's line at least.
    EXPECT_GE(frame->x + frame->width, c.screen.width - 1) << "the box at " << ToString(place) << " moved too far";
    EXPECT_TRUE(CentredOver({calculator.x, place.y, calculator.width, place.height}, calculator))
        << "the box at " << ToString(place) << " is not centred from top to bottom";
  } else {
    // Where the manager first puts it, the box may ask again for its place.
    EXPECT_TRUE(WaitUntil(kWaitLimit, [&] { return CentredOver(BoxPlace(box), App().Place()); }))
        << CentredOver(BoxPlace(box), App().Place()).message();
  }
}

INSTANTIATE_TEST_SUITE_P(
    WindowManagers, OpensAt,
    ::testing::Values(PlaceCase{"NoManager", WindowManager::NoManager, Added::Nothing, {}, false},
                      PlaceCase{"Openbox", WindowManager::Openbox, Added::Nothing, {}, false},
                      PlaceCase{"IceWm", WindowManager::NoManager, Added::IceWm, {}, false},
                      PlaceCase{"I3", WindowManager::NoManager, Added::I3, {}, false},
                      // The calculator at 270 is 106 wide: the box, 132 wide, centred
                      // over it would end at 389.
                      PlaceCase{"NoManagerSmallScreen", WindowManager::NoManager, Added::Nothing, {380, 260}, true},
                      PlaceCase{"OpenboxSmallScreen", WindowManager::Openbox, Added::Nothing, {380, 260}, true}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

}  // namespace
}  // namespace deskcalc::x11test
