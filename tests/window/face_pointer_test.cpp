// Which control of the face a press takes, at each scale, and how a hold goes on:
// every further press to the held control, the release to it wherever the pointer
// is, a lost release putting it back to rest unperformed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/key_table.h"
#include "layout/places.h"
#include "window/model/face_pointer.h"

namespace deskcalc {
namespace {

// Stands in for both outlets and writes to one log, so a test sees performed keys and the
// program's end in the order they came. Changes of appearance are left out, so the log's size
// counts actions alone.
class Recorder final : public KeypadOutlet, public CloseBoxOutlet {
 public:
  void FacesChanged(std::size_t) override {}
  void Perform(Key key) override { log.push_back("key " + std::to_string(static_cast<int>(key))); }
  void ApplyWindowShape() override {}
  void CloseBoxChanged() override {}
  void EndProgram() override { log.push_back("end"); }
  std::vector<std::string> log;
};

struct Point {
  int x;
  int y;
};

// The middle of a rectangle of the face at `scale`.
Point Middle(layout::Rect r, int scale) {
  const layout::PixelRect p = layout::ToPixels(r, scale);
  return {p.x + p.w / 2, p.y + p.h / 2};
}

// The close box is placed relative to the title strip, so the strip's corner is added. With the
// strip at x 4 and a box at x 2 of width 10, the middle is 4 + 2 + 5 = 11.
Point CloseBoxMiddle(int scale) {
  const layout::PixelRect strip = layout::ToPixels(layout::kTitleStrip, scale);
  const layout::PixelRect box = layout::ToPixels(layout::kCloseBox, scale);
  return {strip.x + box.x + box.w / 2, strip.y + box.y + box.h / 2};
}

using Took = FacePointer::Took;

// Keys are pressed with button 3 to show that they do not insist on the left one, while the close
// box and the title strip do. Each press gets fresh objects, so no hold or log entry carries over.
TEST(FacePointer, APressTakesTheControlUnderItAtEveryScale) {
  for (const int scale : {1, 2, 3}) {
    for (std::size_t row = 0; row < layout::kKeys.size(); ++row) {
      Recorder r;
      Keypad keypad(r);
      CloseBox close(r);
      FacePointer pointer(keypad, close);
      const Point at = Middle(layout::kKeys[row].place, scale);
      // Fatal on failure, since the held row and the release below mean nothing unless this press
      // took a key.
      ASSERT_EQ(pointer.Press(3, at.x, at.y, scale), Took::Control) << "row " << row << " at scale " << scale;
      EXPECT_EQ(keypad.HeldRow(), row) << "row " << row << " at scale " << scale;
      pointer.Release(3);
      EXPECT_EQ(r.log.size(), 1u) << "row " << row << " performed once at scale " << scale;
    }
    // The close box lies within the strip, so its left press must come out as Control and not as
    // Move.
    struct Case {
      const char* what;
      unsigned button;
      Point at;
      Took took;
      bool ends;  // the release ends the program
    } const cases[] = {
        {"a left press on the close box", 1, CloseBoxMiddle(scale), Took::Control, true},
        {"a right press on the close box", 3, CloseBoxMiddle(scale), Took::Nothing, false},
        {"a left press on the title strip", 1, Middle(layout::kTitleStrip, scale), Took::Move, false},
        {"a middle press on the title strip", 2, Middle(layout::kTitleStrip, scale), Took::Nothing, false},
        {"the wheel on a key", 4, Middle(layout::kKeys.front().place, scale), Took::Nothing, false},
        {"a press on the readout", 1, Middle(layout::kReadout, scale), Took::Nothing, false},
    };
    for (const Case& c : cases) {
      Recorder r;
      Keypad keypad(r);
      CloseBox close(r);
      FacePointer pointer(keypad, close);
      EXPECT_EQ(pointer.Press(c.button, c.at.x, c.at.y, scale), c.took) << c.what << " at scale " << scale;
      // Released even where the press took nothing, which must neither end the program nor leave a
      // hold behind.
      pointer.Release(c.button);
      // The log is checked for emptiness first because back() needs an entry.
      EXPECT_EQ(!r.log.empty() && r.log.back() == "end", c.ends) << c.what << " at scale " << scale;
      EXPECT_FALSE(pointer.Holding()) << c.what << " at scale " << scale;
    }
  }
}

// Three separate holds, each on fresh objects: a second press during a hold, a release that never
// arrived, and a move of the window.
TEST(FacePointer, AHeldControlTakesEveryButtonUntilItsReleaseOrItsLoss) {
  const Point key = Middle(layout::kKeys.front().place, 1);
  const Point other = Middle(layout::kKeys.back().place, 1);
  const Point strip = Middle(layout::kTitleStrip, 1);
  {
    Recorder r;
    Keypad keypad(r);
    CloseBox close(r);
    FacePointer pointer(keypad, close);
    pointer.Press(1, key.x, key.y, 1);
    // The second press lands on another key yet takes nothing new: row 0 stays held, and one
    // release then ends the hold with one action.
    EXPECT_EQ(pointer.Press(1, other.x, other.y, 1), Took::Nothing) << "a second press while a key is held";
    EXPECT_EQ(keypad.HeldRow(), 0u);
    pointer.Release(1);
    EXPECT_EQ(r.log.size(), 1u) << "the held key performed once, released anywhere";
  }
  {
    Recorder r;
    Keypad keypad(r);
    CloseBox close(r);
    FacePointer pointer(keypad, close);
    pointer.Press(1, key.x, key.y, 1);
    // A move with every button up: the release was lost.
    pointer.Report({PointerReportKind::Motion, 0, 5, 0});
    EXPECT_FALSE(pointer.Holding());
    // The hold is already gone, so this late release finds nothing to perform and the log stays
    // empty.
    pointer.Release(1);
    EXPECT_TRUE(r.log.empty()) << "a lost key is not performed";
  }
  {
    Recorder r;
    Keypad keypad(r);
    CloseBox close(r);
    FacePointer pointer(keypad, close);
    ASSERT_EQ(pointer.Press(1, strip.x, strip.y, 1), Took::Move);
    EXPECT_TRUE(pointer.Moving());
    // Hiding the pointer ends the move without any Release, and the strip can be pressed again
    // straight after.
    pointer.Report({PointerReportKind::Hidden});
    EXPECT_FALSE(pointer.Moving()) << "the window's own move ends with a lost release";
    ASSERT_EQ(pointer.Press(1, strip.x, strip.y, 1), Took::Move);
    // Handing the move over drops the hold at once, so no release is needed here either.
    pointer.MoveHandedOver();
    EXPECT_FALSE(pointer.Holding()) << "a move the manager carries out holds nothing";
  }
}

}  // namespace
}  // namespace deskcalc
