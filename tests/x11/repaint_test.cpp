// Each key repaints only its own rectangle and the readout only the readout: the
// server's record of what is drawn on the window shows nothing else, for the clear
// key too, which applies the window's shape again. And since a missed repaint would
// leave a stale face behind: after fast click storms, keys held with several
// buttons, and the divide-by-zero message laid over the window, the window must
// look exactly as at rest, the readout apart.

#include "tests/x11/calculator_test.h"

#include "tests/x11/xlib.h"

#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/x11/engine_prediction.h"

namespace deskcalc::x11test {
namespace {

struct StormClick {
  std::size_t row = 0;
  unsigned button = kLeft;
  bool release_off = false;  // released over another key: the pressed key is performed
};

class Repaint : public CalculatorTest {
 protected:
  void StartAtRest(Desktop wm) {
    Start(wm);
    ASSERT_TRUE(ReadoutShows("0."));
    rest_ = App().Shot(kWholeWindow);
  }

  // Every click at once, with no pause between the events: the program reads them
  // faster than it can draw, so repaints of one key pile up on those of the next.
  void Storm(const std::vector<StormClick>& clicks) {
    Display* d = Connection();
    const Box place = App().Place();
    const auto middle_of = [&](std::size_t row, int& x, int& y) {
      const auto rect = CalculatorApp::KeyRect(row);
      x = place.x + rect.x + rect.w / 2;
      y = place.y + rect.y + rect.h / 2;
    };
    for (const StormClick& click : clicks) {
      int x = 0;
      int y = 0;
      middle_of(click.row, x, y);
      XTestFakeMotionEvent(d, DefaultScreen(d), x, y, CurrentTime);
      XTestFakeButtonEvent(d, click.button, True, CurrentTime);
      if (click.release_off) {
        middle_of((click.row + 1) % layout::kKeys.size(), x, y);
        XTestFakeMotionEvent(d, DefaultScreen(d), x, y, CurrentTime);
      }
      XTestFakeButtonEvent(d, click.button, False, CurrentTime);
    }
    XSync(d, False);
  }

  // Waits until the whole window outside the readout is as it was at rest.
  ::testing::AssertionResult AllAtRest() {
    const auto readout = layout::ToPixels(layout::kReadout);
    const auto outside_readout = [&](int x, int y) {
      return x < readout.x || x >= readout.x + readout.w || y < readout.y || y >= readout.y + readout.h;
    };
    Image now;
    int bad_x = -1;
    int bad_y = -1;
    const bool rest = WaitUntil(kWaitLimit, [&] {
      now = App().Shot(kWholeWindow);
      for (int y = 0; y < now.height; ++y) {
        for (int x = 0; x < now.width; ++x) {
          if (outside_readout(x, y) && now.At(x, y) != rest_.At(x, y)) {
            bad_x = x;
            bad_y = y;
            return false;
          }
        }
      }
      return true;
    });
    if (rest) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << bad_x << "," << bad_y << " is not as at rest; the window shows\n"
                                         << Art(now) << "at rest it showed\n"
                                         << Art(rest_);
  }

  Image rest_;
};

// Every rectangle drawn on a window from now on, as the server's DAMAGE extension
// reports it.
class DrawnRectangles final {
 public:
  DrawnRectangles(Display* display, Window window) : display_(display) {
    int error_base = 0;
    if (!XDamageQueryExtension(display, &event_base_, &error_base)) throw std::runtime_error("no DAMAGE extension");
    damage_ = XDamageCreate(display, window, XDamageReportRawRectangles);
    XSync(display, False);
  }
  ~DrawnRectangles() {
    XDamageDestroy(display_, damage_);
    XSync(display_, False);
  }
  DrawnRectangles(const DrawnRectangles&) = delete;
  DrawnRectangles& operator=(const DrawnRectangles&) = delete;

  // The rectangles reported since the last call.
  std::vector<layout::PixelRect> Take() {
    XSync(display_, False);
    std::vector<layout::PixelRect> drawn;
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type != event_base_ + XDamageNotify) continue;
      const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
      if (damage.damage != damage_) continue;  // another watch's, such as the root's
      drawn.push_back({damage.area.x, damage.area.y, damage.area.width, damage.area.height});
    }
    return drawn;
  }

 private:
  Display* display_;
  int event_base_ = 0;
  Damage damage_ = 0;
};

bool Within(const layout::PixelRect& inner, const layout::PixelRect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

bool Same(const layout::PixelRect& a, const layout::PixelRect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Every key in turn, the clear key among them: its press and its release draw on
// the key's rectangle and the readout's and nowhere else.
TEST_F(Repaint, AKeyDrawsOnlyOnItselfAndTheReadout) {
  StartAtRest(Desktop::NoManager);
  DrawnRectangles drawn(Connection(), App().Client());
  const layout::PixelRect readout = layout::ToPixels(layout::kReadout);
  std::string keys;
  for (std::size_t row = 0; row < layout::kKeys.size(); ++row) {
    const layout::PixelRect key = CalculatorApp::KeyRect(row);
    drawn.Take();
    App().ClickKey(row);
    keys += std::string(keys.empty() ? "" : " ") + std::string(layout::kKeys[row].name);
    ASSERT_TRUE(ReadoutShows(PredictedCaption(keys))) << "after " << keys;
    // The press and the release each draw the key's face whole, the release last.
    std::vector<layout::PixelRect> seen;
    int faces = 0;
    WaitUntil(kWaitLimit, [&] {
      for (const layout::PixelRect& r : drawn.Take()) {
        seen.push_back(r);
        if (Same(r, key)) ++faces;
      }
      return faces >= 2;
    });
    EXPECT_GE(faces, 2) << "key " << layout::kKeys[row].name << " was not drawn at its press and its release";
    for (const layout::PixelRect& r : seen) {
      EXPECT_TRUE(Within(r, key) || Within(r, readout))
          << "key " << layout::kKeys[row].name << " drew at " << r.x << "," << r.y << " " << r.w << " x " << r.h;
    }
  }
}

std::string Names(const std::vector<StormClick>& clicks) {
  std::ostringstream names;
  for (std::size_t i = 0; i < clicks.size(); ++i) names << (i ? " " : "") << layout::kKeys[clicks[i].row].name;
  return names.str();
}

TEST_F(Repaint, NoStaleFaceAfterFastClickStorms) {
  StartAtRest(Desktop::NoManager);
  std::mt19937 random(12);
  std::uniform_int_distribution<std::size_t> any_key(0, layout::kKeys.size() - 1);
  std::uniform_int_distribution<unsigned> any_button(kLeft, kRight);
  std::bernoulli_distribution off(0.2);
  for (int storm = 0; storm < 4; ++storm) {
    std::vector<StormClick> clicks;
    // Every key once, the clear key among them, then random ones; no division by
    // zero, so no message interrupts the storm.
    for (std::size_t row = 0; row < layout::kKeys.size(); ++row) clicks.push_back({row, kLeft, false});
    while (clicks.size() < 120) clicks.push_back({any_key(random), any_button(random), off(random)});
    const std::size_t divide = KeyRow("/");
    for (auto& click : clicks) {
      if (click.row == divide) click.row = KeyRow("X");
    }
    // The predicted readout is the sign that every click has been handled.
    Storm(clicks);
    ASSERT_TRUE(ReadoutShows(PredictedCaption(Names(clicks)))) << "storm " << storm;
    ASSERT_TRUE(AllAtRest()) << "after storm " << storm << ": " << Names(clicks);
  }
}

// A second button pressed and released while a key is held changes nothing; the
// held key's own release restores it. So does a release over another key.
TEST_F(Repaint, NoStaleFaceAfterHeldKeys) {
  StartAtRest(Desktop::NoManager);
  struct Hold {
    const char* key;
    unsigned first;
    unsigned second;
    const char* release_over;  // a key the pointer moves to before the release
  };
  std::string keys;
  for (const Hold& h : {Hold{"7", kLeft, kRight, "8"}, Hold{"=", kMiddle, kLeft, "+"}, Hold{"0", kRight, kMiddle, "0"},
                        Hold{"C", kLeft, kMiddle, "top="}, Hold{"X", kLeft, kRight, "9"}}) {
    const std::size_t row = KeyRow(h.key);
    App().PressKey(row, h.first);
    App().Xtest().Press(h.second);
    App().Xtest().Release(h.second);
    const auto over = CalculatorApp::KeyRect(KeyRow(h.release_over));
    App().Xtest().MoveTo(App().ScreenX(over.x + over.w / 2), App().ScreenY(over.y + over.h / 2));
    App().Xtest().Release(h.first);
    keys += std::string(keys.empty() ? "" : " ") + h.key;
    ASSERT_TRUE(ReadoutShows(PredictedCaption(keys))) << "after holding " << h.key;
    ASSERT_TRUE(AllAtRest()) << "after holding " << h.key;
  }
}

// The message laid over the window and taken away again: what it covered is
// repainted whole, the key that opened it at rest.
TEST_F(Repaint, NoStaleFaceAfterTheMessage) {
  StartAtRest(Desktop::Openbox);
  App().Type("8 / 0 =");
  const Window message = App().WaitForMessage();
  ASSERT_NE(message, kXNone) << "no message";
  const Window frame = TopLevelOf(Connection(), message);
  const Box place = App().Place();
  XMoveWindow(Connection(), frame, place.x + 10, place.y + 40);
  XSync(Connection(), False);
  XSetInputFocus(Connection(), message, RevertToParent, CurrentTime);
  App().Xtest().Chord({XK_Return});
  ASSERT_TRUE(WaitUntil(kWaitLimit, [&] { return !Viewable(Connection(), message); })) << "the message stays open";
  EXPECT_TRUE(ReadoutShows("8"));
  EXPECT_TRUE(AllAtRest());
}

}  // namespace
}  // namespace deskcalc::x11test
