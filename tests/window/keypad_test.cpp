// Every key's press and release reach the right faces and exactly one engine
// operation, in the right order; key sequences typed on the keypad, every key
// among them, leave the readout a user expects.
#include "window/model/keypad.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/calculator.h"

namespace deskcalc {
namespace {

// Records what the keypad asks of the window, in order.
class RecordingOutlet final : public KeypadOutlet {
 public:
  void FacesChanged(std::size_t row) override {
    const KeyFaces f = keypad->Faces(row);
    log.push_back("faces " + std::to_string(row) + (f.normal_shown ? " normal" : " -") +
                  (f.pressed_shown ? " pressed" : " -"));
  }
  void Perform(Key key) override {
    log.push_back("perform");
    performed.push_back(key);
  }
  void ApplyWindowShape() override { log.push_back("shape"); }

  const Keypad* keypad = nullptr;
  std::vector<std::string> log;
  std::vector<Key> performed;
};

class KeypadTest : public ::testing::Test {
 protected:
  KeypadTest() { outlet_.keypad = &keypad_; }

  RecordingOutlet outlet_;
  Keypad keypad_{outlet_};
};

TEST_F(KeypadTest, AtRestNoPressedFaceCanBeSeen) {
  for (std::size_t row = 0; row < layout::kKeys.size(); ++row) {
    SCOPED_TRACE(row);
    const KeyFaces faces = keypad_.Faces(row);
    EXPECT_TRUE(faces.normal_shown);  // covers the pressed face, shown or not
    EXPECT_EQ(faces.pressed_shown, layout::kKeys[row].pressed_shown_at_start);
  }
  EXPECT_TRUE(outlet_.log.empty());
}

// Which key a release performs, the sequences through the engine below show.
TEST_F(KeypadTest, EachKeyShowsItsPressedFaceThenRestoresAndPerformsOnce) {
  for (std::size_t row = 0; row < layout::kKeys.size(); ++row) {
    const layout::KeySpec& key_spec = layout::kKeys[row];
    const std::string r = std::to_string(row);
    SCOPED_TRACE("row " + r + " (" + std::string(key_spec.name) + ")");
    outlet_.log.clear();

    keypad_.Press(row);
    EXPECT_EQ(outlet_.log, std::vector<std::string>{"faces " + r + " - pressed"});

    outlet_.log.clear();
    keypad_.Release(row);
    std::vector<std::string> expected{"faces " + r + " normal -", "perform"};
    if (key_spec.group == layout::KeyGroup::Cancel) expected.push_back("shape");
    EXPECT_EQ(outlet_.log, expected);
    EXPECT_TRUE(keypad_.Faces(row).normal_shown);
    EXPECT_FALSE(keypad_.Faces(row).pressed_shown);
  }
}

TEST_F(KeypadTest, PressAndReleaseTouchOnlyTheirOwnKey) {
  const std::size_t seven = layout::RowOf(layout::KeyGroup::Num, 7);
  keypad_.Press(seven);
  for (std::size_t row = 0; row < layout::kKeys.size(); ++row) {
    if (row == seven) continue;
    SCOPED_TRACE(row);
    EXPECT_TRUE(keypad_.Faces(row).normal_shown);
    EXPECT_EQ(keypad_.Faces(row).pressed_shown, layout::kKeys[row].pressed_shown_at_start);
  }
}

TEST_F(KeypadTest, AKeyHeldWithTwoButtonsIsPerformedOnceAndNoOtherKeyMoves) {
  const std::size_t seven = layout::RowOf(layout::KeyGroup::Num, 7);
  const std::size_t eight = layout::RowOf(layout::KeyGroup::Num, 8);
  keypad_.Press(seven);
  keypad_.Press(seven);  // a second button on the held key
  keypad_.Press(eight);  // the window gives every press to the held key; the keypad holds one
  EXPECT_TRUE(keypad_.Faces(eight).normal_shown);
  keypad_.Release(seven);
  keypad_.Release(seven);
  keypad_.Release(eight);
  EXPECT_EQ(outlet_.performed, std::vector<Key>{Key::Digit7});
  EXPECT_EQ(keypad_.HeldRow(), layout::kKeys.size());
  // The key works again afterwards.
  keypad_.Press(eight);
  keypad_.Release(eight);
  EXPECT_EQ(outlet_.performed, (std::vector<Key>{Key::Digit7, Key::Digit8}));
}

TEST_F(KeypadTest, ACancelledKeyGoesBackToRestUnperformedAndItsLateReleaseDoesNothing) {
  keypad_.Cancel();  // nothing held: nothing
  EXPECT_TRUE(outlet_.log.empty());
  for (std::size_t row = 0; row < layout::kKeys.size(); ++row) {
    const std::string r = std::to_string(row);
    SCOPED_TRACE("row " + r);
    outlet_.log.clear();
    keypad_.Press(row);
    keypad_.Cancel();
    keypad_.Release(row);
    EXPECT_EQ(outlet_.log, (std::vector<std::string>{"faces " + r + " - pressed", "faces " + r + " normal -"}));
    EXPECT_EQ(keypad_.HeldRow(), layout::kKeys.size());
  }
  // The next press is a key of its own.
  const std::size_t five = layout::RowOf(layout::KeyGroup::Num, 5);
  keypad_.Press(five);
  keypad_.Release(five);
  EXPECT_EQ(outlet_.performed, std::vector<Key>{Key::Digit5});
}

TEST_F(KeypadTest, BothEqualsKeysApplyEqualsEachWithItsOwnFace) {
  const std::size_t top = layout::RowOf(layout::KeyGroup::Equals, 0);
  const std::size_t tall = layout::RowOf(layout::KeyGroup::Op, 4);
  ASSERT_NE(top, tall);
  for (const std::size_t row : {top, tall}) {
    outlet_.log.clear();
    keypad_.Press(row);
    keypad_.Release(row);
    const std::string r = std::to_string(row);
    EXPECT_EQ(outlet_.log, (std::vector<std::string>{"faces " + r + " - pressed",
                                                      "faces " + r + " normal -", "perform"}));
  }
  EXPECT_EQ(outlet_.performed, (std::vector<Key>{Key::Equals, Key::Equals}));
}

TEST_F(KeypadTest, ClearRestoresItsFaceThenClearsThenReappliesTheShape) {
  const std::size_t row = layout::RowOf(layout::KeyGroup::Cancel, 0);
  keypad_.Press(row);
  outlet_.log.clear();
  keypad_.Release(row);
  const std::string r = std::to_string(row);
  EXPECT_EQ(outlet_.log,
            (std::vector<std::string>{"faces " + r + " normal -", "perform", "shape"}));
  EXPECT_EQ(outlet_.performed, std::vector<Key>{Key::Clear});
}

// The keypad in front of a real engine, as the window wires them.
class EngineOutlet final : public KeypadOutlet, public DivideByZeroAlert {
 public:
  void FacesChanged(std::size_t) override {}
  void Perform(Key key) override { calculator.Press(key); }
  void ApplyWindowShape() override { ++shapes; }
  void Show(std::string_view, std::string_view) override { ++alerts; }

  Calculator calculator{*this};
  int shapes = 0;
  int alerts = 0;
};

// Presses and releases each key of `keys`, blank-separated key names as in the
// keypad's table ("7 + 2 top=").
void Type(Keypad& keypad, std::string_view keys) {
  for (std::size_t i = 0; i < keys.size();) {
    if (keys[i] == ' ') {
      ++i;
      continue;
    }
    const std::size_t end = std::min(keys.find(' ', i), keys.size());
    const std::size_t row = layout::RowNamed(keys.substr(i, end - i));
    ASSERT_LT(row, layout::kKeys.size()) << keys.substr(i, end - i);
    keypad.Press(row);
    keypad.Release(row);
    i = end;
  }
}

TEST(KeypadWithEngine, KeySequencesReachTheEngineAsTheirOperations) {
  struct Case {
    std::string_view keys;
    std::string_view caption;
  } const cases[] = {
      {"7 + 2 =", "9"},     {"7 + 2 top=", "9"}, {"6 X 7 =", "42"},    {"9 - 4 =", "5"},
      {"1 / 4 =", "0.25"}, {"1 2 . 5", "12.5"}, {"8 5 . 3 0", "85.30"}, {"1 2 3 C", "0."},
  };
  for (const Case& c : cases) {
    EngineOutlet outlet;
    Keypad keypad(outlet);
    Type(keypad, c.keys);
    EXPECT_EQ(outlet.calculator.Caption(), c.caption) << c.keys;
  }
}

TEST(KeypadWithEngine, ClearReappliesTheShapeAndDivisionByZeroAlertsOnce) {
  EngineOutlet outlet;
  Keypad keypad(outlet);
  Type(keypad, "8 / 0 =");
  EXPECT_EQ(outlet.alerts, 1);
  EXPECT_EQ(outlet.calculator.Caption(), "8");
  EXPECT_EQ(outlet.shapes, 0);
  Type(keypad, "C");
  EXPECT_EQ(outlet.shapes, 1);
  EXPECT_EQ(outlet.calculator.Caption(), "0.");
}

}  // namespace
}  // namespace deskcalc
