// The keyboard: Alt+F4 alone ends the program, every other key does nothing, with
// no window manager (where only the program itself can act on Alt+F4) and under
// openbox (which binds Alt+F4 to its own close request).

#include "tests/x11/calculator_test.h"

#include "tests/x11/xlib.h"

#include <ostream>
#include <string>
#include <vector>

namespace deskcalc::x11test {
namespace {

struct ChordCase {
  const char* name;
  std::vector<KeySym> keys;
  bool ends;
};

struct KeyboardCase {
  Desktop wm;
  ChordCase chord;
};
void PrintTo(const KeyboardCase& c, std::ostream* os) { *os << c.chord.name << " under " << TraitsOf(c.wm).name; }

class Keyboard : public CalculatorTest, public ::testing::WithParamInterface<KeyboardCase> {
 protected:
  void Send(const std::vector<KeySym>& keys) {
    App().Focus();
    App().Xtest().Chord(keys);
  }
};

// The server's keyboard map turns Ctrl+Alt+F4 into a console switch, which the
// server takes for itself: no program would ever see the chord. With F4 reduced to
// its one plain symbol the chord reaches the window, so the program's own answer
// to it is tested.
void GivePlainF4(Display* display) {
  KeySym f4 = XK_F4;
  XChangeKeyboardMapping(display, XKeysymToKeycode(display, XK_F4), 1, &f4, 1);
  XSync(display, False);
}

TEST_P(Keyboard, OnlyAltF4EndsTheProgram) {
  const ChordCase& chord = GetParam().chord;
  StartServer(GetParam().wm);
  GivePlainF4(Connection());
  Launch();
  Send(chord.keys);
  if (chord.ends) {
    EXPECT_TRUE(EndsCleanly());
    return;
  }
  ASSERT_TRUE(StillRunning()) << chord.name << " ended the program";
  EXPECT_TRUE(ReadoutShows("0.")) << chord.name << " changed the readout";
  // The keys did reach the window: Alt+F4 still ends it.
  Send({XK_Alt_L, XK_F4});
  EXPECT_TRUE(EndsCleanly()) << "Alt+F4 after " << chord.name;
}

std::vector<KeyboardCase> Cases() {
  const std::vector<ChordCase> chords{
      {"AltF4", {XK_Alt_L, XK_F4}, true},
      {"F4", {XK_F4}, false},
      {"ShiftAltF4", {XK_Shift_L, XK_Alt_L, XK_F4}, false},
      {"CtrlAltF4", {XK_Control_L, XK_Alt_L, XK_F4}, false},
      {"Escape", {XK_Escape}, false},
      {"Digit7", {XK_7}, false},
      {"Return", {XK_Return}, false},
  };
  std::vector<KeyboardCase> cases;
  for (Desktop wm : {Desktop::NoManager, Desktop::Openbox}) {
    for (const ChordCase& chord : chords) cases.push_back({wm, chord});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(X, Keyboard, ::testing::ValuesIn(Cases()), [](const auto& info) {
  return std::string(TraitsOf(info.param.wm).name) + "_" + info.param.chord.name;
});

}  // namespace
}  // namespace deskcalc::x11test
