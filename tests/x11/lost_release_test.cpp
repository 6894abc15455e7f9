// A button held on a key or on the close box whose release the X server throws
// away, because the window went off the screen first: another desktop or
// minimised (under openbox, IceWM, xfwm4 and fluxbox), unmapped, or only its
// frame unmapped (with no window manager). The held control goes back to rest
// without being performed, the program goes on, and the next click acts on what
// lies under the pointer; the message box's OK likewise. And a second button
// pressed while a key or the close box is held goes to that control, wherever
// the pointer is.

#include "tests/x11/calculator_test.h"

#include "tests/x11/xlib.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "art/pictures.h"
#include "layout/key_table.h"
#include "layout/message_places.h"
#include "tests/x11/client_message.h"
#include "tests/x11/picture_image.h"

namespace deskcalc::x11test {
namespace {

constexpr layout::PixelRect kStrip = layout::ToPixels(layout::kTitleStrip);
// The close box in window pixels: its place in the strip, moved by the strip's place.
constexpr layout::PixelRect kCloseBox = [] {
  layout::PixelRect box = layout::ToPixels(layout::kCloseBox);
  box.x += kStrip.x;
  box.y += kStrip.y;
  return box;
}();

enum class Control {
  Key,       // the 7
  CloseBox,  // pressed with the left button
};

enum class Loss {
  Unmapped,       // another client unmaps the window, then maps it again
  FrameUnmapped,  // only the frame around it is unmapped: the window hears nothing of it
  OtherDesktop,   // the window manager shows another desktop, then this one again
  Minimised,      // the window manager minimises it, then brings it back
};

// The override-redirect windows on the screen: the window manager's own panels,
// and what it shows for a moment, such as a desktop's name after a switch.
std::vector<Window> Popups(Display* display) {
  std::vector<Window> popups;
  for (Window w : AllWindows(display)) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, w, &attributes) && attributes.override_redirect &&
        attributes.map_state == IsViewable) {
      popups.push_back(w);
    }
  }
  return popups;
}

class LostReleaseTest : public CalculatorTest {
 protected:
  // A frame of the test's own around the window, as a window manager would make.
  void Frame() {
    const Box place = App().Place();
    // Inside the round corners, where the frame shows through the window's shape.
    constexpr layout::PixelRect kInside{8, 8, kWholeWindow.w - 16, kWholeWindow.h - 16};
    const Image drawn = App().Shot(kInside);
    frame_ = XCreateSimpleWindow(Connection(), Server().Root(), place.x, place.y, place.width, place.height, 0, 0, 0);
    XReparentWindow(Connection(), App().Client(), frame_, 0, 0);
    XMapWindow(Connection(), frame_);
    XSync(Connection(), False);
    ASSERT_TRUE(WaitUntil(kWaitLimit, [&] { return Viewable(Connection(), App().Client()); }));
    ASSERT_TRUE(WaitUntil(kWaitLimit, [&] { return App().Place() == place && App().Shot(kInside) == drawn; }))
        << "not drawn again at its place in the frame";
  }

  // The calculator's window, or `window` (its message box), goes off the screen.
  void GoAway(Loss loss, Window window = kXNone) {
    if (window == kXNone) window = App().Client();
    popups_ = Popups(Connection());
    switch (loss) {
      case Loss::Unmapped: XUnmapWindow(Connection(), window); break;
      case Loss::FrameUnmapped: XUnmapWindow(Connection(), frame_); break;
      case Loss::OtherDesktop:
        AskWindowManager(Connection(), Server().Root(), "_NET_CURRENT_DESKTOP", {1, CurrentTime});
        break;
      case Loss::Minimised: AskWindowManager(Connection(), window, "WM_CHANGE_STATE", {IconicState, 0}); break;
    }
    XSync(Connection(), False);
    ASSERT_TRUE(WaitUntil(kWaitLimit, [&] { return !Viewable(Connection(), window); })) << "still shown";
  }

  void ComeBack(Loss loss, Window window = kXNone) {
    if (window == kXNone) window = App().Client();
    switch (loss) {
      case Loss::Unmapped: XMapWindow(Connection(), window); break;
      case Loss::FrameUnmapped: XMapWindow(Connection(), frame_); break;
      case Loss::OtherDesktop:
        AskWindowManager(Connection(), Server().Root(), "_NET_CURRENT_DESKTOP", {0, CurrentTime});
        break;
      case Loss::Minimised: AskWindowManager(Connection(), window, "_NET_ACTIVE_WINDOW", {2, CurrentTime}); break;
    }
    XSync(Connection(), False);
    // Shown, and no more than before covers any of the screen.
    ASSERT_TRUE(WaitUntil(kWaitLimit, [&] { return Viewable(Connection(), window) && Popups(Connection()) == popups_; }))
        << "not shown again, or the window manager still shows something new";
  }

  // Waits until the rectangle shows `image`; what it shows when it does not.
  ::testing::AssertionResult Shows(const layout::PixelRect& rect, const Image& image, const char* what) {
    Image seen;
    if (WaitUntil(kWaitLimit, [&] { return (seen = App().Shot(rect)) == image; })) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << what << " shows\n" << Art(seen) << "and should show\n" << Art(image);
  }

  Window frame_ = kXNone;
  std::vector<Window> popups_;  // before going away
};

struct LossCase {
  const char* name;
  Desktop desktop;
  Loss loss;
  Control control;
};
void PrintTo(const LossCase& c, std::ostream* os) { *os << c.name; }

class LostRelease : public LostReleaseTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(LostRelease, PutsTheHeldControlBackToRestUnperformed) {
  const LossCase& c = GetParam();
  Start(c.desktop);
  if (c.loss == Loss::FrameUnmapped) Frame();
  Input& input = App().Xtest();
  const std::size_t seven = KeyRow("7");
  const auto seven_rect = CalculatorApp::KeyRect(seven);
  const Image seven_rest = App().Shot(seven_rect);
  const Image close_rest = FromPicture(art::CloseUp());

  // Held, as the program shows it.
  switch (c.control) {
    case Control::Key:
      App().PressKey(seven, kLeft);
      ASSERT_TRUE(Shows(seven_rect, Inverse(seven_rest), "the 7 held"));
      break;
    case Control::CloseBox:
      input.MoveTo(App().ScreenX(kCloseBox.x + kCloseBox.w / 2), App().ScreenY(kCloseBox.y + kCloseBox.h / 2));
      input.Press(kLeft);
      ASSERT_TRUE(Shows(kCloseBox, FromPicture(art::CloseDown()), "the close box held"));
      break;
  }

  ASSERT_NO_FATAL_FAILURE(GoAway(c.loss));
  input.Release(kLeft);  // the server has no window to give it to
  ASSERT_NO_FATAL_FAILURE(ComeBack(c.loss));

  // At rest again, nothing performed, and the next click is the key clicked.
  EXPECT_TRUE(Shows(seven_rect, seven_rest, "the 7"));
  EXPECT_TRUE(Shows(kCloseBox, close_rest, "the close box"));
  ASSERT_TRUE(StillRunning());
  App().ClickKey(KeyRow("5"));
  EXPECT_TRUE(ReadoutShows("5."));
  ASSERT_TRUE(StillRunning());
  // The close box still ends the program.
  input.Click(App().ScreenX(kCloseBox.x + kCloseBox.w / 2), App().ScreenY(kCloseBox.y + kCloseBox.h / 2), kLeft);
  EXPECT_TRUE(EndsCleanly());
}

INSTANTIATE_TEST_SUITE_P(
    X, LostRelease,
    ::testing::Values(LossCase{"UnmappedKey", Desktop::NoManager, Loss::Unmapped, Control::Key},
                      LossCase{"UnmappedCloseBox", Desktop::NoManager, Loss::Unmapped, Control::CloseBox},
                      LossCase{"FrameUnmappedKey", Desktop::NoManager, Loss::FrameUnmapped, Control::Key},
                      LossCase{"FrameUnmappedCloseBox", Desktop::NoManager, Loss::FrameUnmapped,
                               Control::CloseBox},
                      LossCase{"OpenboxOtherDesktopKey", Desktop::Openbox, Loss::OtherDesktop, Control::Key},
                      LossCase{"OpenboxOtherDesktopCloseBox", Desktop::Openbox, Loss::OtherDesktop,
                               Control::CloseBox},
                      LossCase{"OpenboxMinimisedKey", Desktop::Openbox, Loss::Minimised, Control::Key},
                      LossCase{"IceWmOtherDesktopKey", Desktop::IceWm, Loss::OtherDesktop, Control::Key},
                      LossCase{"IceWmMinimisedCloseBox", Desktop::IceWm, Loss::Minimised, Control::CloseBox},
                      LossCase{"Xfwm4OtherDesktopKey", Desktop::Xfwm4, Loss::OtherDesktop, Control::Key},
                      LossCase{"Xfwm4MinimisedCloseBox", Desktop::Xfwm4, Loss::Minimised, Control::CloseBox},
                      LossCase{"FluxboxOtherDesktopKey", Desktop::Fluxbox, Loss::OtherDesktop, Control::Key},
                      LossCase{"FluxboxMinimisedCloseBox", Desktop::Fluxbox, Loss::Minimised, Control::CloseBox},
                      LossCase{"OpenboxMinimisedCloseBox", Desktop::Openbox, Loss::Minimised,
                               Control::CloseBox}),
    [](const auto& info) { return std::string(info.param.name); });

// The same for the message box's OK: held, its release lost while the box is
// off the screen, it is drawn at rest once the box is back, and the box still
// waits for a click on OK.
struct OkLossCase {
  const char* name;
  Desktop desktop;
  Loss loss;
};
void PrintTo(const OkLossCase& c, std::ostream* os) { *os << c.name; }

class OkLostRelease : public LostReleaseTest, public ::testing::WithParamInterface<OkLossCase> {};

TEST_P(OkLostRelease, PutsOkBackToRest) {
  const OkLossCase& c = GetParam();
  Start(c.desktop);
  App().Type("8 / 0 =");
  const Window box = App().WaitForMessage();
  ASSERT_NE(box, kXNone) << "no box";
  const layout::PixelRect ok = layout::ToPixels(layout::kMessageOk);
  const Image rest = FromPicture(art::OkFace(false));
  const Image held = FromPicture(art::OkFace(true));
  const auto ok_shows = [&](const Image& face) {
    return WaitUntil(kWaitLimit, [&] { return GrabWindow(Connection(), box, ok.x, ok.y, ok.w, ok.h) == face; });
  };
  ASSERT_TRUE(ok_shows(rest)) << "OK at rest";
  const Box place = ScreenBox(Connection(), box).value_or(Box{});
  const int ok_x = place.x + ok.x + ok.w / 2;
  const int ok_y = place.y + ok.y + ok.h / 2;
  Input& input = App().Xtest();
  input.MoveTo(ok_x, ok_y);
  input.Press(kLeft);
  ASSERT_TRUE(ok_shows(held)) << "OK held";

  ASSERT_NO_FATAL_FAILURE(GoAway(c.loss, box));
  input.Release(kLeft);  // the server has no window to give it to
  ASSERT_NO_FATAL_FAILURE(ComeBack(c.loss, box));

  if (!ok_shows(rest)) {
    const std::optional<Image> seen = GrabWindow(Connection(), box, ok.x, ok.y, ok.w, ok.h);
    ADD_FAILURE() << c.name << ": OK shows\n" << (seen ? Art(*seen) : "nothing\n") << "and should show\n" << Art(rest);
  }
  ASSERT_TRUE(Viewable(Connection(), box)) << c.name << ": the lost release dismissed the box";
  const Box back = ScreenBox(Connection(), box).value_or(Box{});
  input.Click(back.x + ok.x + ok.w / 2, back.y + ok.y + ok.h / 2, kLeft);
  EXPECT_TRUE(WaitUntil(kWaitLimit, [&] { return !Viewable(Connection(), box); })) << c.name << ": OK does nothing";
  EXPECT_TRUE(ReadoutShows("8")) << c.name;
  EXPECT_TRUE(StillRunning()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(X, OkLostRelease,
                         ::testing::Values(OkLossCase{"Unmapped", Desktop::NoManager, Loss::Unmapped},
                                           OkLossCase{"OpenboxMinimised", Desktop::Openbox, Loss::Minimised},
                                           OkLossCase{"OpenboxOtherDesktop", Desktop::Openbox, Loss::OtherDesktop},
                                           OkLossCase{"IceWmOtherDesktop", Desktop::IceWm, Loss::OtherDesktop}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second button clicked elsewhere while the left holds a control goes to that
// control: on a key its release performs the key once, on the close box it does
// nothing and the left release still ends the program.
struct SecondButtonCase {
  const char* name;
  Desktop desktop;
  Control control;
};
void PrintTo(const SecondButtonCase& c, std::ostream* os) { *os << c.name; }

class SecondButton : public LostReleaseTest, public ::testing::WithParamInterface<SecondButtonCase> {};

TEST_P(SecondButton, GoesToTheHeldControl) {
  const SecondButtonCase& c = GetParam();
  Start(c.desktop);
  Input& input = App().Xtest();
  const std::size_t seven = KeyRow("7");
  const std::size_t eight = KeyRow("8");
  const auto seven_rect = CalculatorApp::KeyRect(seven);
  const auto eight_rect = CalculatorApp::KeyRect(eight);
  const Image seven_rest = App().Shot(seven_rect);
  const Image eight_rest = App().Shot(eight_rect);
  if (c.control == Control::Key) {
    App().PressKey(seven, kLeft);
    ASSERT_TRUE(Shows(seven_rect, Inverse(seven_rest), "the 7 held"));
  } else {
    input.MoveTo(App().ScreenX(kCloseBox.x + kCloseBox.w / 2), App().ScreenY(kCloseBox.y + kCloseBox.h / 2));
    input.Press(kLeft);
    ASSERT_TRUE(Shows(kCloseBox, FromPicture(art::CloseDown()), "the close box held"));
  }
  // The right button clicked on the 8.
  input.MoveTo(App().ScreenX(eight_rect.x + eight_rect.w / 2), App().ScreenY(eight_rect.y + eight_rect.h / 2));
  input.Press(kRight);
  input.Release(kRight);
  if (c.control == Control::CloseBox) {
    EXPECT_TRUE(Shows(eight_rect, eight_rest, "the 8"));
    input.Release(kLeft);
    EXPECT_TRUE(EndsCleanly());
    return;
  }
  EXPECT_TRUE(ReadoutShows("7."));
  EXPECT_TRUE(Shows(seven_rect, seven_rest, "the 7"));
  EXPECT_TRUE(Shows(eight_rect, eight_rest, "the 8"));
  input.Release(kLeft);
  App().ClickKey(KeyRow("5"));
  EXPECT_TRUE(ReadoutShows("75."));
}

INSTANTIATE_TEST_SUITE_P(X, SecondButton,
                         ::testing::Values(SecondButtonCase{"Key", Desktop::NoManager, Control::Key},
                                           SecondButtonCase{"CloseBox", Desktop::NoManager, Control::CloseBox},
                                           SecondButtonCase{"OpenboxKey", Desktop::Openbox, Control::Key},
                                           SecondButtonCase{"OpenboxCloseBox", Desktop::Openbox,
                                                            Control::CloseBox}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace deskcalc::x11test
