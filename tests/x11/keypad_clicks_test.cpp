// The keypad through real clicks: a held key shows its inverted face, any button
// performs a key, a release elsewhere still performs the key pressed, and key
// sequences leave the readout the calculator must show.

#include "tests/x11/calculator_test.h"

#include <ostream>
#include <string>
#include <vector>

#include "tests/x11/engine_prediction.h"

namespace deskcalc::x11test {
namespace {

// Both ways of showing a pressed face start hidden (digit keys) or covered (operator keys).
struct HeldCase {
  const char* name;
  const char* key;
  unsigned button;
};
void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }

class HeldKey : public CalculatorTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldKey, ShowsTheInverseOfItsRestingFaceUntilReleased) {
  const HeldCase& c = GetParam();
  Start(Desktop::NoManager);
  const std::size_t row = KeyRow(c.key);
  const auto rect = CalculatorApp::KeyRect(row);
  const layout::PixelRect whole = kWholeWindow;
  const Image rest = App().Shot(rect);
  const Image window_at_rest = App().Shot(whole);
  App().PressKey(row, c.button);
  Image held;
  const bool inverted = WaitUntil(kWaitLimit, [&] {
    held = App().Shot(rect);
    return held == Inverse(rest);
  });
  EXPECT_TRUE(inverted) << "key " << c.key << " held shows\n" << Art(held) << "at rest it shows\n" << Art(rest);
  // Nothing else changes while it is held.
  const Image window_held = App().Shot(whole);
  for (int y = 0; y < whole.h; ++y) {
    for (int x = 0; x < whole.w; ++x) {
      const bool in_key = x >= rect.x && x < rect.x + rect.w && y >= rect.y && y < rect.y + rect.h;
      if (!in_key) {
        ASSERT_EQ(window_held.At(x, y), window_at_rest.At(x, y)) << "pixel " << x << "," << y;
      }
    }
  }
  App().Xtest().Release(c.button);
  EXPECT_TRUE(WaitUntil(kWaitLimit, [&] { return App().Shot(rect) == rest; })) << "key " << c.key << " released";
}

INSTANTIATE_TEST_SUITE_P(X, HeldKey,
                         ::testing::Values(HeldCase{"Seven", "7", kLeft}, HeldCase{"WideZero", "0", kLeft},
                                           HeldCase{"PointRight", ".", kRight}, HeldCase{"Times", "X", kLeft},
                                           HeldCase{"TallEqualsMiddle", "=", kMiddle},
                                           HeldCase{"TopEquals", "top=", kLeft}, HeldCase{"ClearRight", "C", kRight}),
                         [](const auto& info) { return std::string(info.param.name); });

class KeypadClicks : public CalculatorTest {};

TEST_F(KeypadClicks, RightAndMiddleClicksPerformKeys) {
  Start(Desktop::NoManager);
  App().ClickKey(KeyRow("4"), kRight);
  App().ClickKey(KeyRow("2"), kMiddle);
  ASSERT_TRUE(ReadoutShows("42."));
  App().ClickKey(KeyRow("X"), kRight);
  App().ClickKey(KeyRow("2"), kRight);
  App().ClickKey(KeyRow("top="), kMiddle);
  EXPECT_TRUE(ReadoutShows("84"));
}

TEST_F(KeypadClicks, ReleaseOffTheKeyStillPerformsIt) {
  Start(Desktop::NoManager);
  const std::size_t seven = KeyRow("7");
  const auto rect = CalculatorApp::KeyRect(seven);
  const Image rest = App().Shot(rect);
  // Released over the desktop, far from the window.
  App().PressKey(seven, kLeft);
  App().Xtest().MoveTo(600, 440);
  App().Xtest().Release(kLeft);
  EXPECT_TRUE(ReadoutShows("7."));
  EXPECT_TRUE(WaitUntil(kWaitLimit, [&] { return App().Shot(rect) == rest; })) << "7 not restored";
  // Released over another key: the pressed key is the one performed.
  const auto eight = CalculatorApp::KeyRect(KeyRow("8"));
  App().PressKey(seven, kLeft);
  App().Xtest().MoveTo(App().ScreenX(eight.x + eight.w / 2), App().ScreenY(eight.y + eight.h / 2));
  App().Xtest().Release(kLeft);
  EXPECT_TRUE(ReadoutShows("77."));
  EXPECT_TRUE(WaitUntil(kWaitLimit, [&] { return App().Shot(rect) == rest; })) << "7 not restored";
}

TEST_F(KeypadClicks, PressesOffTheKeysDoNothing) {
  Start(Desktop::NoManager);
  const Image rest = App().Shot(kWholeWindow);
  // The readout, the body below it, a gap between two keys, the bottom rim.
  const auto readout = layout::ToPixels(layout::kReadout);
  for (auto [x, y] : std::vector<std::pair<int, int>>{
           {readout.x + readout.w / 2, readout.y + readout.h / 2}, {50, 48}, {28, 80}, {53, 160}}) {
    App().Xtest().MoveTo(App().ScreenX(x), App().ScreenY(y));
    App().Xtest().Press(kLeft);
    ASSERT_TRUE(App().CaughtUp());
    EXPECT_EQ(App().Shot(kWholeWindow), rest) << "a press at " << x << "," << y << " changed the window";
    App().Xtest().Release(kLeft);
  }
  EXPECT_TRUE(StillRunning());
  EXPECT_EQ(App().Shot(kWholeWindow), rest);
}

// Key sequences clicked from start-up, and the readout they must leave.
struct SequenceCase {
  const char* name;
  const char* keys;
  const char* readout;
};
void PrintTo(const SequenceCase& c, std::ostream* os) { *os << '"' << c.keys << "\" shows " << c.readout; }

class Sequence : public CalculatorTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(Sequence, LeavesTheReadoutTheEngineGives) {
  const SequenceCase& c = GetParam();
  Start(Desktop::NoManager);
  App().Type(c.keys);
  EXPECT_TRUE(ReadoutShows(c.readout)) << "after the keys \"" << c.keys << "\"";
  // The engine run in-process on the same keys agrees.
  EXPECT_EQ(PredictedCaption(c.keys), c.readout) << "after the keys \"" << c.keys << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    X, Sequence,
    ::testing::Values(SequenceCase{"AtStartUp", "", "0."},
                      SequenceCase{"TypedAsTyped", "1 2 . 3 4", "12.34"},
                      SequenceCase{"LeadingZeroStays", "0 5", "05."},
                      SequenceCase{"TallEquals", "7 + 2 =", "9"},
                      SequenceCase{"LeftToRight", "2 + 3 X 4 top=", "20"},
                      SequenceCase{"PointTyped", "1 2 . 5 X 4 =", "50"},
                      SequenceCase{"LeadingMinus", "- 5 + 2 =", "-3"},
                      SequenceCase{"MinusAsSign", "5 X - 3 =", "-15"},
                      SequenceCase{"CutTo14", "1 / 3 =", "0.333333333333"},
                      SequenceCase{"ExponentForm", "9 9 9 9 9 9 9 X 9 9 9 9 9 9 9 =", "9.99999800E+13"},
                      SequenceCase{"ClearKey", "9 8 7 + 6 C", "0."},
                      SequenceCase{"WiderThanTheBox", "1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6", "1234567890123456."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace deskcalc::x11test
