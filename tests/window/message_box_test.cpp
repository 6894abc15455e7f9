// The message box's rules that need no X server: which clicks on OK dismiss it,
// when OK shows pressed, where the text and the button lie.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/divide_by_zero_alert.h"
#include "window/model/message_layout.h"
#include "window/model/message_box_state.h"
#include "window/model/ok_button.h"

namespace deskcalc {
namespace {

// One step of the pointer: a press, a move with the press held, or a release,
// on the button or off it.
enum class Step {
  PressOn,
  PressOff,
  MoveOn,
  MoveOff,
  StillOn,  // a move reported where the pointer stood when the box was shown
  ReleaseOn,
  ReleaseOff,
  RightPressOn,
  RightReleaseOn,
  Lost,
};

// One row of the click table: the steps run in order on a fresh button, and both expected results
// concern the last step, the face just before it and the dismissal it returns.
struct ClickCase {
  const char* name;
  bool shown_first;  // the box was drawn before the first step
  std::vector<Step> steps;
  bool dismissed;   // by the last step
  // "released off the button" expects false here because its MoveOff has already lifted the face,
  // while "out and back in" expects true because the pointer came back with the press still held.
  bool pressed_face_before_last;
};

// Carries one step out on the button and returns whether it dismissed the box. Only a release can,
// so the other steps return false. The first argument of Move tells whether the pointer is on the
// button, the second whether it has really changed place, which is all that sets StillOn apart
// from MoveOn.
bool Apply(OkButton& ok, Step step) {
  switch (step) {
    case Step::PressOn: ok.Press(MouseButton::Left, true); return false;
    case Step::PressOff: ok.Press(MouseButton::Left, false); return false;
    case Step::MoveOn: ok.Move(true, true); return false;
    case Step::MoveOff: ok.Move(false, true); return false;
    case Step::StillOn: ok.Move(true, false); return false;
    case Step::ReleaseOn: return ok.Release(MouseButton::Left, true);
    case Step::ReleaseOff: return ok.Release(MouseButton::Left, false);
    case Step::RightPressOn: ok.Press(MouseButton::Right, true); return false;
    case Step::RightReleaseOn: return ok.Release(MouseButton::Right, true);
    case Step::Lost: ok.Cancel(); return false;
  }
  return false;
}

// A click counts when, after the box was shown, the pointer really moved onto the button, the left
// button went down there and then came up there. Nearly every other row breaks one of these
// conditions; the rest show what a held press survives, such as leaving and returning or a right
// release.
TEST(OkButtonTest, OnlyALeftClickBegunAndEndedOnTheShownButtonDismisses) {
  const ClickCase cases[] = {
      {"click", true, {Step::MoveOn, Step::PressOn, Step::ReleaseOn}, true, true},
      {"out and back in", true, {Step::MoveOn, Step::PressOn, Step::MoveOff, Step::MoveOn, Step::ReleaseOn}, true,
       true},
      {"released off the button", true, {Step::MoveOn, Step::PressOn, Step::MoveOff, Step::ReleaseOff}, false, false},
      {"pressed off, released on", true, {Step::PressOff, Step::MoveOn, Step::ReleaseOn}, false, false},
      {"pressed before the box was seen", false, {Step::PressOn, Step::ReleaseOn}, false, false},
      // The box opened over a pointer that has not moved since (a double click).
      {"the box opened under the pointer", true, {Step::PressOn, Step::ReleaseOn}, false, false},
      {"a move reported where the pointer stood", true, {Step::StillOn, Step::PressOn, Step::ReleaseOn}, false,
       false},
      {"moved before the box was seen", false, {Step::MoveOn, Step::PressOn, Step::ReleaseOn}, false, false},
      {"left the button before the press", true, {Step::MoveOn, Step::MoveOff, Step::PressOn, Step::ReleaseOn},
       false, false},
      {"right button", true, {Step::MoveOn, Step::RightPressOn, Step::RightReleaseOn}, false, false},
      {"right release while left held", true,
       {Step::MoveOn, Step::PressOn, Step::RightReleaseOn, Step::ReleaseOn}, true, true},
      {"second release", true, {Step::MoveOn, Step::PressOn, Step::ReleaseOff, Step::ReleaseOn}, false, false},
      // The release thrown away by the server (the box unmapped meanwhile).
      {"release lost", true, {Step::MoveOn, Step::PressOn, Step::Lost, Step::ReleaseOn}, false, false},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    OkButton ok;
    if (c.shown_first) ok.Shown();
    bool dismissed = false;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      // The face has to be read before the last step is applied, since a release clears it and the
      // check would then find false in every row.
      if (i + 1 == c.steps.size()) {
        EXPECT_EQ(ok.ShowsPressed(), c.pressed_face_before_last);
      }
      dismissed = Apply(ok, c.steps[i]);
      // An earlier step must not dismiss: in "second release" the ReleaseOff has to return false
      // and also end the press, so that the ReleaseOn after it finds nothing held.
      if (i + 1 < c.steps.size()) {
        EXPECT_FALSE(dismissed) << "dismissed at step " << i;
      }
    }
    EXPECT_EQ(dismissed, c.dismissed);
    EXPECT_FALSE(ok.ShowsPressed()) << "the pressed face stays after the release";
  }
}

TEST(OkButtonTest, APressBeforeTheBoxWasSeenDoesNotCountOnceItIs) {
  OkButton ok;
  ok.Press(MouseButton::Left, true);
  // Showing the box must not take up a press already made: neither the pressed face nor the
  // release that follows may count.
  ok.Shown();
  EXPECT_FALSE(ok.ShowsPressed());
  EXPECT_FALSE(ok.Release(MouseButton::Left, true));
  // The move comes after Shown and is a real one, so it meets the condition that the first click
  // lacked.
  ok.Move(true, true);
  ok.Press(MouseButton::Left, true);
  EXPECT_TRUE(ok.Release(MouseButton::Left, true)) << "the next click, once the pointer moved, counts";
}

// One showing of the box, from plain pointer reports in its pixels.
TEST(MessageBoxStateTest, AShowingTakesItsClicksFromWhereThePointerStoodAsItShowed) {
  const layout::PixelRect ok = layout::ToPixels(layout::kMessageOk, 1);
  // The two points on the button differ by a single pixel, the smallest move that must count as
  // the pointer having moved. The third lies outside, five pixels left of and above the button's
  // corner.
  const BoxPoint on{ok.x + 2, ok.y + 2};
  const BoxPoint on_too{ok.x + 3, ok.y + 2};
  const BoxPoint off{ok.x - 5, ok.y - 5};
  struct Event {
    enum class Kind { Press, Release, Move, Lost } kind;
    // Buttons go by their X numbers: 1 is the left one, 3 the right one, and 4 a turn of the
    // wheel.
    unsigned button = 1;
    BoxPoint at{};
  };
  using K = Event::Kind;
  struct Case {
    const char* name;
    // Empty when the pointer's place was not known at showing; the first move reported then counts
    // as a real one.
    std::optional<BoxPoint> pointer_as_shown;
    std::vector<Event> events;
    bool dismissed;
    bool shows_pressed;
  } const cases[] = {
      {"a click after the pointer came", off, {{K::Move, 1, on}, {K::Press, 1, on}, {K::Release, 1, on}}, true, false},
      // The server reports a move to where the pointer already stood.
      {"a click met under the pointer", on, {{K::Move, 1, on}, {K::Press, 1, on}, {K::Release, 1, on}}, false, false},
      {"a click met under the pointer, then a move on the button", on,
       {{K::Move, 1, on_too}, {K::Press, 1, on_too}, {K::Release, 1, on_too}}, true, false},
      {"no place told as it showed", std::nullopt, {{K::Move, 1, on}, {K::Press, 1, on}, {K::Release, 1, on}}, true,
       false},
      {"the wheel presses nothing", off, {{K::Move, 1, on}, {K::Press, 4, on}, {K::Release, 4, on}}, false, false},
      {"held", off, {{K::Move, 1, on}, {K::Press, 1, on}}, false, true},
      // Another button's release lost says nothing of the left one's.
      {"another button's release lost", off, {{K::Move, 1, on}, {K::Press, 1, on}, {K::Lost, 3}}, false, true},
      {"its release lost", off, {{K::Move, 1, on}, {K::Press, 1, on}, {K::Lost, 1}, {K::Release, 1, on}}, false,
       false},
  };
  for (const Case& c : cases) {
    // The scale must be the one the points above were computed with, or they would miss the
    // button.
    MessageBoxState box(1);
    box.Shown(c.pointer_as_shown);
    // If this second call replaced the remembered place with the point off the button, the move in
    // "a click met under the pointer" would look real and its click would wrongly dismiss.
    box.Shown(off);  // drawn again: the first showing's place stands
    unsigned long time = 100;
    for (const Event& e : c.events) {
      switch (e.kind) {
        case K::Press: box.Press(e.button, e.at); break;
        case K::Release: box.Release(e.button, e.at, ++time); break;
        case K::Move: box.Move(e.at); break;
        // The mask has one bit for each of five buttons. Losing button 3 gives 0x1b, where the
        // left button's bit is still set and its press stands; losing button 1 gives 0x1e, which
        // drops the press.
        case K::Lost: {
          // A move that tells `e.button` up and every other down.
          box.Report({PointerReportKind::Motion, 0x1fu & ~(1u << (e.button - 1)), 5, 0});
          break;
        }
      }
    }
    EXPECT_EQ(box.Dismissed(), c.dismissed) << c.name;
    // Only releases advance the clock, and each dismissing row ends with its single release, so
    // the expected time is 101.
    if (c.dismissed) {
      EXPECT_EQ(box.DismissedAt(), time) << c.name << ": the time of the release that dismissed it";
    }
    EXPECT_EQ(box.ShowsPressed(), c.shows_pressed) << c.name;
  }
}

// The later call must neither undo the dismissal nor replace its time: 7 stands although 9
// follows.
TEST(MessageBoxStateTest, TheFirstActionDismissesAndItsTimeStands) {
  MessageBoxState box(2);
  box.Shown(std::nullopt);
  box.Dismiss(7);
  box.Dismiss(9);
  EXPECT_TRUE(box.Dismissed());
  EXPECT_EQ(box.DismissedAt(), 7u);
}

TEST(MessageLayoutTest, TheTextIsSetWholeInsideThePanelRightOfTheIcon) {
  const std::vector<PlacedGlyph> glyphs = LayOutMessage(kDivideByZeroText);
  std::string set;
  // Joining the characters of the placed glyphs gives back the message only if none was left out
  // or put out of order.
  for (const PlacedGlyph& g : glyphs) set += g.glyph->ch;
  EXPECT_EQ(set, kDivideByZeroText) << "a character of the message is missing from the font";
  for (std::size_t i = 1; i < glyphs.size(); ++i) {
    EXPECT_EQ(glyphs[i].x, glyphs[i - 1].x + glyphs[i - 1].glyph->advance);
  }
  const layout::PixelRect text = layout::ToPixels(layout::kMessageText);
  const layout::PixelRect icon = layout::ToPixels(layout::kMessageIcon);
  const layout::PixelRect panel = layout::kMessagePanel;
  EXPECT_LE(MessageWidth(glyphs), text.w);
  EXPECT_GT(text.x, icon.x + icon.w) << "the text overlaps the icon";
  // The panel's last pixel column belongs to its frame, so the text has to end before it; the
  // checks below keep the bottom row free in the same way.
  EXPECT_LT(text.x + text.w, panel.x + panel.w - 1) << "the text reaches the panel's frame";
  EXPECT_LT(text.y + art::kFontHeight, panel.y + panel.h - 1);
  EXPECT_LT(icon.y + icon.h, panel.y + panel.h - 1);
}

TEST(MessageLayoutTest, OkButtonTakesTheMouseOverItsFacesAtEveryScale) {
  for (const int scale : {1, 2, 3}) {
    SCOPED_TRACE(scale);
    const layout::PixelRect ok = layout::ToPixels(layout::kMessageOk, scale);
    const layout::PixelRect box = layout::ToPixels(layout::kMessageBox, scale);
    // The shadow reaches two unscaled pixels past the button, so at scale 3 six pixels must remain
    // to its right and below it.
    EXPECT_LE(ok.x + ok.w + 2 * scale, box.w) << "the shadow leaves the box";
    EXPECT_LE(ok.y + ok.h + 2 * scale, box.h);
    EXPECT_TRUE(OnOkButton(ok.x, ok.y, scale));
    // The right and bottom edges are exclusive: the pixel at x + w - 1 still takes the mouse, the
    // one at x + w does not.
    EXPECT_TRUE(OnOkButton(ok.x + ok.w - 1, ok.y + ok.h - 1, scale));
    EXPECT_FALSE(OnOkButton(ok.x - 1, ok.y, scale));
    EXPECT_FALSE(OnOkButton(ok.x, ok.y + ok.h, scale));
    EXPECT_FALSE(OnOkButton(ok.x + ok.w, ok.y, scale));
  }
}

}  // namespace
}  // namespace deskcalc
