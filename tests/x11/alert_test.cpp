// Division by zero through real clicks: the calculator opens its own message box,
// a modal dialog of the calculator drawn from the program's pictures and font at
// the calculator's scale, centred over it and kept on the screen. The calculator
// takes no input while it is open; OK, Enter, keypad Enter, Space, Escape and the
// window manager's close dismiss it, wherever the keyboard's focus is, and the "="
// goes on. No font library is ever loaded.

#include "tests/x11/calculator_test.h"

#include "tests/x11/xlib.h"

#include <cstdio>
#include <fstream>
#include <ostream>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include "art/pictures.h"
#include "engine/divide_by_zero_alert.h"
#include "tests/x11/client_message.h"
#include "tests/x11/expected_box.h"
#include "tests/x11/picture_image.h"
#include "tests/x11/request_trace.h"
#include "layout/message_places.h"
#include "layout/places.h"

namespace deskcalc::x11test {
namespace {

constexpr ScreenSize kLargeScreen{1280, 960};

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
  Window DivideByZero(Desktop wm, int scale = 1, ScreenSize screen = {}) {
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

  // Gone, and the window manager has handled its going (it gives the calculator
  // the focus back), so the next click is the calculator's.
  ::testing::AssertionResult Dismissed(Window box) {
    if (!WaitUntil(kWaitLimit, [&] { return !Viewable(Connection(), box); })) {
      return ::testing::AssertionFailure() << "the box stays open";
    }
    if (!ManagerSettled()) return ::testing::AssertionFailure() << "the window manager maps no window";
    return ::testing::AssertionSuccess();
  }
};

class AtScale : public MessageBoxTest, public ::testing::WithParamInterface<int> {};

// The whole life of one box under openbox: a modal dialog of the calculator,
// framed, centred, drawn at the calculator's scale without any font library; the
// calculator frozen meanwhile; OK's pressed face, and the "=" going on after it.
TEST_P(AtScale, DrawnByTheProgramAtTheCalculatorsScaleAndDismissedByOk) {
  const int scale = GetParam();
  const Window box = DivideByZero(Desktop::Openbox, scale, kLargeScreen);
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
  App().ClickKey(zero, kLeft, KeyAnswer::Nothing);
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
class FollowsTheScale : public MessageBoxTest, public ::testing::WithParamInterface<Desktop> {};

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

INSTANTIATE_TEST_SUITE_P(Managers, FollowsTheScale, ::testing::Values(Desktop::NoManager, Desktop::Openbox),
                         [](const auto& info) {
                           return std::string(info.param == Desktop::Openbox ? "Openbox" : "NoManager");
                         });

// Every way to dismiss the box, under every way the keyboard can reach it, and
// the calculator going on after each.
enum class KeyboardFocus {
  PointerRootOverCalculator,  // no manager, nobody sets the focus: keys go where the pointer is
  PointerRootOverBox,
  OnTheBox,         // a client gave the box the focus
  OnTheCalculator,  // a client gave the calculator the focus, below the open box
  ManagerClick,     // openbox, which focuses a window clicked on
};

enum class Dismissal {
  Key,
  OkClick,
  ManagerClose,  // what a task bar or a pager sends: the manager asks the box to close
};

struct DismissCase {
  std::string name;
  Desktop wm;
  KeyboardFocus focus;
  Dismissal way;
  KeySym key = kXNone;
};
void PrintTo(const DismissCase& c, std::ostream* os) { *os << c.name; }

class DismissedBy : public MessageBoxTest, public ::testing::WithParamInterface<DismissCase> {
 protected:
  // Gives the focus its place; the box's calculator is at rest under it.
  void Prepare(Window box, KeyboardFocus focus) {
    const Box place = BoxPlace(box);
    const auto icon = layout::ToPixels(layout::kMessageIcon);
    const int icon_x = place.x + icon.x + icon.w / 2;
    const int icon_y = place.y + icon.y + icon.h / 2;
    switch (focus) {
      case KeyboardFocus::PointerRootOverCalculator: {
        // The title strip's middle, which the box does not cover.
        const auto strip = layout::ToPixels(layout::kTitleStrip);
        App().Xtest().MoveTo(App().ScreenX(strip.x + strip.w / 2), App().ScreenY(strip.y + strip.h / 2));
        ASSERT_TRUE(FocusIs(PointerRoot)) << "the focus is no longer the server's own";
        break;
      }
      case KeyboardFocus::PointerRootOverBox:
        App().Xtest().MoveTo(icon_x, icon_y);
        ASSERT_TRUE(FocusIs(PointerRoot)) << "the focus is no longer the server's own";
        break;
      case KeyboardFocus::OnTheBox:
        ASSERT_TRUE(FocusTaken(box)) << "the box does not take the keyboard";
        break;
      case KeyboardFocus::OnTheCalculator:
        ASSERT_TRUE(FocusTaken(App().Client())) << "the calculator does not take the keyboard";
        break;
      case KeyboardFocus::ManagerClick:
        // A click on the box's face, away from OK, as a person clicks a window to type into it.
        App().Xtest().Click(icon_x, icon_y, kLeft);
        ASSERT_TRUE(WaitUntil(kWaitLimit, [&] { return FocusIs(box); })) << "openbox did not focus the box";
        break;
    }
  }

  bool FocusIs(Window expected) {
    Window focus = kXNone;
    int revert = 0;
    XGetInputFocus(Connection(), &focus, &revert);
    return focus == expected;
  }

  bool FocusTaken(Window window) {
    return WaitUntil(kWaitLimit, [&] {
      XSetInputFocus(Connection(), window, RevertToParent, CurrentTime);
      return FocusIs(window);
    });
  }
};

TEST_P(DismissedBy, KeyClickOrWindowManagerCloseActsAsOk) {
  const DismissCase& c = GetParam();
  const Window box = DivideByZero(c.wm);
  ASSERT_NE(box, kXNone);
  ASSERT_TRUE(BoxShows(box, ExpectedBox(1, false)));
  ASSERT_NO_FATAL_FAILURE(Prepare(box, c.focus));
  switch (c.way) {
    case Dismissal::Key:
      App().Xtest().Chord({c.key});
      break;
    case Dismissal::OkClick: {
      const auto [x, y] = OkMiddle(box, 1);
      App().Xtest().Click(x, y, kLeft);
      break;
    }
    case Dismissal::ManagerClose:
      AskWindowManager(Connection(), box, "_NET_CLOSE_WINDOW", {CurrentTime, 2});  // 2: from a pager
      break;
  }
  ASSERT_TRUE(Dismissed(box)) << c.name;
  EXPECT_TRUE(ReadoutShows("8")) << c.name;
  EXPECT_TRUE(StillRunning()) << c.name;
  App().Type("+ 1 =");
  EXPECT_TRUE(ReadoutShows("9")) << c.name;
}

std::vector<DismissCase> DismissCases() {
  struct FocusRow {
    const char* name;
    Desktop wm;
    KeyboardFocus focus;
  };
  struct WayRow {
    const char* name;
    Dismissal way;
    KeySym key;
  };
  std::vector<DismissCase> cases;
  for (const FocusRow& f : {
           FocusRow{"PointerRootOverCalculator", Desktop::NoManager, KeyboardFocus::PointerRootOverCalculator},
           FocusRow{"PointerRootOverBox", Desktop::NoManager, KeyboardFocus::PointerRootOverBox},
           FocusRow{"FocusOnTheBox", Desktop::NoManager, KeyboardFocus::OnTheBox},
           FocusRow{"FocusOnTheCalculator", Desktop::NoManager, KeyboardFocus::OnTheCalculator},
           FocusRow{"OpenboxFocusOnTheBox", Desktop::Openbox, KeyboardFocus::OnTheBox},
           FocusRow{"OpenboxFocusOnTheCalculator", Desktop::Openbox, KeyboardFocus::OnTheCalculator},
           FocusRow{"OpenboxClickToFocus", Desktop::Openbox, KeyboardFocus::ManagerClick},
       }) {
    for (const WayRow& w : {WayRow{"Return", Dismissal::Key, XK_Return},
                            WayRow{"KeypadEnter", Dismissal::Key, XK_KP_Enter},
                            WayRow{"Space", Dismissal::Key, XK_space}, WayRow{"Escape", Dismissal::Key, XK_Escape},
                            WayRow{"OkClick", Dismissal::OkClick, kXNone}}) {
      cases.push_back({std::string(f.name) + "_" + w.name, f.wm, f.focus, w.way, w.key});
    }
  }
  cases.push_back({"Openbox_WindowManagerClose", Desktop::Openbox, KeyboardFocus::OnTheBox,
                   Dismissal::ManagerClose});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Ways, DismissedBy, ::testing::ValuesIn(DismissCases()),
                         [](const ::testing::TestParamInfo<DismissCase>& info) { return info.param.name; });

// A request to close the calculator while its box is open ends the program, the
// box with it, as it does at any other time: the manager's close (what
// `wmctrl -c` asks for), WM_DELETE_WINDOW sent to the calculator, and Alt+F4
// on either window where no manager takes the keys.
enum class CloseRequest {
  DeleteWindow,      // WM_DELETE_WINDOW sent to the calculator, as a manager sends it
  ManagerClose,      // _NET_CLOSE_WINDOW for the calculator sent to the root: the manager asks it
  AltF4OnCalculator, // the keyboard's focus on the calculator
  AltF4OnBox,        // the keyboard's focus on the box
};

struct CloseCase {
  const char* name;
  Desktop wm;  // i3 with its stock keys, none of them Alt+F4
  CloseRequest request;
};
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class CloseWhileOpen : public MessageBoxTest, public ::testing::WithParamInterface<CloseCase> {
 protected:
  void AltF4On(Window window) {
    ASSERT_TRUE(WaitUntil(kWaitLimit, [&] {
      XSetInputFocus(Connection(), window, RevertToParent, CurrentTime);
      Window focus = kXNone;
      int revert = 0;
      XGetInputFocus(Connection(), &focus, &revert);
      return focus == window;
    })) << "the window does not take the keyboard";
    App().Xtest().Chord({XK_Alt_L, XK_F4});
  }
};

TEST_P(CloseWhileOpen, EndsTheProgramAndTheBoxWithIt) {
  const CloseCase& c = GetParam();
  Start(c.wm);
  App().Type("8 / 0 =");
  const Window box = FindBox();
  ASSERT_NE(box, kXNone);
  ASSERT_TRUE(BoxShows(box, ExpectedBox(1, false)));
  switch (c.request) {
    case CloseRequest::DeleteWindow:
      SendToWindow(Connection(), App().Client(), "WM_PROTOCOLS",
                   {static_cast<long>(XInternAtom(Connection(), "WM_DELETE_WINDOW", False)), CurrentTime});
      break;
    case CloseRequest::ManagerClose:
      AskWindowManager(Connection(), App().Client(), "_NET_CLOSE_WINDOW", {CurrentTime, 2});
      break;
    case CloseRequest::AltF4OnCalculator:
      ASSERT_NO_FATAL_FAILURE(AltF4On(App().Client()));
      break;
    case CloseRequest::AltF4OnBox:
      ASSERT_NO_FATAL_FAILURE(AltF4On(box));
      break;
  }
  EXPECT_TRUE(EndsCleanly()) << c.name << (Viewable(Connection(), box) ? ": the box is still open" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Requests, CloseWhileOpen,
    ::testing::Values(CloseCase{"NoManagerDeleteWindow", Desktop::NoManager, CloseRequest::DeleteWindow},
                      CloseCase{"NoManagerAltF4OnCalculator", Desktop::NoManager,
                                CloseRequest::AltF4OnCalculator},
                      CloseCase{"NoManagerAltF4OnBox", Desktop::NoManager, CloseRequest::AltF4OnBox},
                      CloseCase{"OpenboxDeleteWindow", Desktop::Openbox, CloseRequest::DeleteWindow},
                      CloseCase{"OpenboxManagerClose", Desktop::Openbox, CloseRequest::ManagerClose},
                      CloseCase{"I3DeleteWindow", Desktop::I3, CloseRequest::DeleteWindow},
                      CloseCase{"I3AltF4OnCalculator", Desktop::I3, CloseRequest::AltF4OnCalculator},
                      CloseCase{"I3AltF4OnBox", Desktop::I3, CloseRequest::AltF4OnBox}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// A double click on "=" with 8 / 0 pending: the first click opens the box, the
// second (about 30 ms later, with any button) must not dismiss it, wherever the
// calculator stands: near a screen's edge the box is pushed onto the screen, and
// its OK may come to lie under the pointer. The box is still there when a later
// press on OK shows its pressed face.
struct DoubleClickCase {
  const char* name;
  Desktop wm;
  ScreenSize screen;
  std::optional<std::pair<int, int>> moved_to;  // the calculator's top-left, dragged there first
  const char* key;                              // the "=" clicked twice
  unsigned button;
};
void PrintTo(const DoubleClickCase& c, std::ostream* os) { *os << c.name; }

class DoubleClick : public MessageBoxTest, public ::testing::WithParamInterface<DoubleClickCase> {};

TEST_P(DoubleClick, OnEqualsLeavesTheBoxOpen) {
  const DoubleClickCase& c = GetParam();
  StartServer(c.wm, c.screen);
  Launch();
  // Typed first: near an edge some keys lie off the screen.
  App().Type("8 / 0");
  if (c.moved_to) {
    // By the title strip, as a person moves it: the program moves itself with no manager.
    const Box start = App().Place();
    const auto strip = layout::ToPixels(layout::kTitleStrip);
    const int grab_x = strip.x + strip.w / 2;
    const int grab_y = strip.y + strip.h / 2;
    App().Xtest().Drag(start.x + grab_x, start.y + grab_y, c.moved_to->first + grab_x, c.moved_to->second + grab_y,
                       kLeft);
    const Box there{c.moved_to->first, c.moved_to->second, start.width, start.height};
    ASSERT_TRUE(WaitUntil(kWaitLimit, [&] { return App().Place() == there; }))
        << c.name << ": the calculator is at " << ToString(App().Place()) << ", not at " << ToString(there);
  }
  const auto equals = CalculatorApp::KeyRect(KeyRow(c.key));
  ASSERT_LT(App().ScreenY(equals.y + equals.h / 2), c.screen.height) << c.name << ": the key is off the screen";
  App().ClickKey(KeyRow(c.key), c.button);
  App().ClickKey(KeyRow(c.key), c.button, KeyAnswer::Nothing);  // the box is opening
  const Window box = FindBox();
  ASSERT_NE(box, kXNone) << c.name << ": no box, or it was gone before it was seen";
  // Drawn, as a person sees it before they aim at OK: where the pointer stood as
  // it first showed is where a press does not count yet.
  ASSERT_TRUE(BoxShows(box, ExpectedBox(1, false))) << c.name;
  const auto [x, y] = OkMiddle(box, 1);
  App().Xtest().MoveTo(x, y);
  App().Xtest().Press(kLeft);
  EXPECT_TRUE(BoxShows(box, ExpectedBox(1, true))) << c.name << ": the box did not wait for a press on OK";
  App().Xtest().Release(kLeft);
  EXPECT_TRUE(Dismissed(box)) << c.name;
  EXPECT_TRUE(ReadoutShows("8")) << c.name;
}

// A 1024 x 768 screen: the calculator, 106 x 168, stands at its edges and corners.
constexpr ScreenSize kXga{1024, 768};

INSTANTIATE_TEST_SUITE_P(
    Places, DoubleClick,
    ::testing::Values(DoubleClickCase{"OpenboxButton1", Desktop::Openbox, {}, std::nullopt, "=", kLeft},
                      DoubleClickCase{"OpenboxButton2", Desktop::Openbox, {}, std::nullopt, "=", kMiddle},
                      DoubleClickCase{"OpenboxButton3", Desktop::Openbox, {}, std::nullopt, "=", kRight},
                      DoubleClickCase{"BottomEdgeTopEquals", Desktop::NoManager, kXga, {{459, 693}}, "top=", kLeft},
                      DoubleClickCase{"BottomEdgeButton3", Desktop::NoManager, kXga, {{459, 693}}, "top=", kRight},
                      DoubleClickCase{"TopEdgeTopEquals", Desktop::NoManager, kXga, {{459, 0}}, "top=", kLeft},
                      DoubleClickCase{"TopEdgeEquals", Desktop::NoManager, kXga, {{459, 0}}, "=", kLeft},
                      DoubleClickCase{"LeftEdgeEquals", Desktop::NoManager, kXga, {{0, 300}}, "=", kLeft},
                      DoubleClickCase{"RightEdgeEquals", Desktop::NoManager, kXga, {{918, 300}}, "=", kLeft},
                      DoubleClickCase{"RightEdgeTopEquals", Desktop::NoManager, kXga, {{918, 300}}, "top=",
                                      kLeft},
                      DoubleClickCase{"BottomRightCornerTopEquals", Desktop::NoManager, kXga, {{918, 693}},
                                      "top=", kLeft},
                      DoubleClickCase{"TopLeftCornerEquals", Desktop::NoManager, kXga, {{0, 0}}, "=", kLeft}),
    [](const ::testing::TestParamInfo<DoubleClickCase>& info) { return std::string(info.param.name); });

// Where the pointer stood as the box first showed is read before any of the box
// is drawn: the server answers the program's question before it draws the box,
// so a move onto OK made once the box can be seen is a move, and the press after
// it holds OK. Read after the drawing, under a busy server the answer can already
// hold that move, and the click is taken for one begun before the box. Told by
// the order of the program's requests, traced with xtrace.
class FirstPointer : public MessageBoxTest, public ::testing::WithParamInterface<Desktop> {};

TEST_P(FirstPointer, IsReadBeforeAnyOfTheBoxIsDrawn) {
  StartServer(GetParam());
  const std::string trace = Server().LogDir() + "/box.trace";
  LaunchTraced(trace);
  App().Type("8 / 0 =");
  const Window box = FindBox();
  ASSERT_NE(box, kXNone) << "no box";
  ASSERT_TRUE(BoxShows(box, ExpectedBox(1, false)));
  char id[32];
  std::snprintf(id, sizeof id, "=0x%08lx", box);
  const std::string on_box = std::string("window") + id;
  const std::string into_box = std::string("drawable") + id;  // dst-drawable of a copy too
  std::optional<std::size_t> asked;
  std::optional<std::size_t> drawn;
  std::string drawn_by;
  const std::vector<TraceLine> lines = ReadTrace(trace);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const TraceLine& line = lines[i];
    if (!line.from_client) continue;
    if (!asked && line.text.find("): QueryPointer ") != std::string::npos &&
        line.text.find(on_box) != std::string::npos) {
      asked = i;
    }
    if (!drawn && line.text.find(into_box) != std::string::npos) {
      drawn = i;
      drawn_by = line.text;
    }
  }
  ASSERT_TRUE(drawn.has_value()) << "no request draws into the box " << id + 1;
  ASSERT_TRUE(asked.has_value()) << "the pointer is never read on the box " << id + 1;
  EXPECT_LT(*asked, *drawn) << "the pointer is read after the box is first drawn, by:" << drawn_by;
}

INSTANTIATE_TEST_SUITE_P(Managers, FirstPointer,
                         ::testing::Values(Desktop::NoManager, Desktop::Openbox, Desktop::IceWm),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                           return std::string(TraitsOf(info.param).name);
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
  StartServer(Desktop::Openbox);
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
struct PlaceCase {
  const char* name;
  Desktop wm;  // i3 floats a dialog, and puts a new floating window off the place it asks for
  ScreenSize screen;
  bool at_right_edge;  // centred, it would leave the screen: it keeps to the right edge
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class OpensAt : public MessageBoxTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(OpensAt, CentredOverTheCalculatorAndOnTheScreen) {
  const PlaceCase& c = GetParam();
  StartServer(c.wm, c.screen);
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
  } else if (c.wm == Desktop::I3) {
    // i3 puts the frame where the box asks its own area to stand (static gravity).
    const auto framed = [&] {
      const auto now = ScreenBox(Connection(), TopLevelOf(Connection(), box));
      return now && CentredOver({now->x, now->y, place.width, place.height}, App().Place());
    };
    EXPECT_TRUE(WaitUntil(kWaitLimit, framed)) << "the box's frame at " << ToString(*frame);
  } else {
    EXPECT_TRUE(WaitUntil(kWaitLimit, [&] { return CentredOver(BoxPlace(box), App().Place()); }))
        << CentredOver(BoxPlace(box), App().Place()).message();
  }
}

INSTANTIATE_TEST_SUITE_P(
    WindowManagers, OpensAt,
    ::testing::Values(PlaceCase{"NoManager", Desktop::NoManager, {}, false},
                      PlaceCase{"Openbox", Desktop::Openbox, {}, false},
                      PlaceCase{"IceWm", Desktop::IceWm, {}, false},
                      PlaceCase{"I3", Desktop::I3, {}, false},
                      // The calculator at 270 is 106 wide: the box, 132 wide, centred
                      // over it would end at 389.
                      PlaceCase{"NoManagerSmallScreen", Desktop::NoManager, {380, 260}, true},
                      PlaceCase{"OpenboxSmallScreen", Desktop::Openbox, {380, 260}, true}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

}  // namespace
}  // namespace deskcalc::x11test
