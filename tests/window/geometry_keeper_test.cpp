// The window's answers to what the window manager does with it: each case is a run
// of settled reports (where the window stands, its state) and the answer to each.
#include "window/geometry_keeper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace deskcalc {
namespace {

constexpr WindowBox kHome{270, 102, 106, 168};

struct Step {
  WindowBox seen;
  bool enlarging = false;
  bool state_changed = false;
  KeeperAnswer answer{};
};

constexpr KeeperAnswer kStay{};
constexpr KeeperAnswer Ask(WindowBox to) { return {.drop_states = false, .ask = to}; }
constexpr KeeperAnswer kDrop{.drop_states = true, .ask = std::nullopt};

Step Seen(WindowBox box, KeeperAnswer answer) { return {box, false, false, answer}; }
// A report that comes with a change of the window's state.
Step WithState(WindowBox box, bool enlarging, KeeperAnswer answer) { return {box, enlarging, true, answer}; }

struct KeeperCase {
  const char* name;
  std::vector<Step> steps;
  WindowBox home_after;
};

class Keeper : public ::testing::TestWithParam<KeeperCase> {};

TEST_P(Keeper, AnswersEachReport) {
  GeometryKeeper keeper(kHome);
  int index = 0;
  for (const Step& step : GetParam().steps) {
    SCOPED_TRACE("step " + std::to_string(index++));
    EXPECT_EQ(keeper.Settled(step.seen, step.enlarging, step.state_changed), step.answer);
  }
  EXPECT_EQ(keeper.Home(), GetParam().home_after);
}

constexpr WindowBox kShifted{272, 104, 106, 168};      // a manager that shifts by its frame
constexpr WindowBox kCorrected{268, 100, 106, 168};    // asked for so that it lands at home
constexpr WindowBox kMaximised{0, 0, 640, 460};
constexpr WindowBox kCornerSameSize{0, 18, 106, 168};  // a "maximised" window of one size, moved
constexpr WindowBox kMoved{330, 147, 106, 168};
constexpr WindowBox kTiled{0, 0, 1022, 748};

INSTANTIATE_TEST_SUITE_P(
    Window, Keeper,
    ::testing::Values(
        // Any move once it stood where it asked is the user's, whatever made it.
        KeeperCase{"MappedAtItsPlaceThenMoved", {Seen(kHome, kStay), Seen(kMoved, kStay)}, kMoved},
        // Put off its place as it maps: asked once more, by the difference.
        KeeperCase{"ShiftedAsItMapsIsAskedBackOnce",
                   {Seen(kShifted, Ask(kCorrected)), Seen(kHome, kStay), Seen(kMoved, kStay)}, kMoved},
        // A manager that keeps its own place: it stands after one ask.
        KeeperCase{"ManagersOwnPlaceStands",
                   {Seen(kShifted, Ask(kCorrected)), Seen(kShifted, Ask({266, 98, 106, 168})), Seen(kShifted, kStay),
                    Seen(kMoved, kStay)},
                   kMoved},
        // A manager that puts a new window's frame where asked, and a moved window's own area.
        KeeperCase{"FramedAsItMaps",
                   {Seen({270, 121, 106, 168}, Ask({270, 83, 106, 168})), Seen({270, 83, 106, 168}, Ask(kHome)),
                    Seen(kHome, kStay)},
                   kHome},
        KeeperCase{"MaximisedSizeIsTakenBack",
                   {Seen(kHome, kStay), WithState(kMaximised, true, kDrop), WithState(kHome, false, kStay)}, kHome},
        // The state dropped, the manager gives the window a place of its own: asked back.
        KeeperCase{"RestoredElsewhereIsAskedBack",
                   {Seen(kHome, kStay), WithState(kMaximised, true, kDrop), WithState(kMoved, false, Ask(kHome)),
                    Seen(kHome, kStay)},
                   kHome},
        // A window of one size "maximised" by a move, its state dropped on the way.
        KeeperCase{"MovedWithAChangeOfStateIsTakenBack",
                   {Seen(kHome, kStay), WithState(kCornerSameSize, false, Ask(kHome)), Seen(kHome, kStay)}, kHome},
        // The state and the move told apart: the manager's move still carries it.
        KeeperCase{"MaximisedStateThenItsPlace",
                   {Seen(kHome, kStay), WithState(kHome, true, kDrop), Step{{1, 43, 106, 168}, true, false, kDrop},
                    Step{{1, 43, 106, 168}, true, false, kStay}, WithState(kHome, false, kStay)},
                   kHome},
        // Moved to a corner first, the maximised state told after: the move was the state's.
        KeeperCase{"MovedThenMaximised",
                   {Seen(kHome, kStay), Seen(kCornerSameSize, kStay), WithState(kCornerSameSize, true, kDrop),
                    WithState(kCornerSameSize, false, Ask(kHome)), Seen(kHome, kStay)},
                   kHome},
        // Back where the user left it, not where it started.
        KeeperCase{"ReturnsToWhereTheUserPutIt",
                   {Seen(kHome, kStay), Seen(kMoved, kStay), WithState(kMaximised, true, kDrop),
                    WithState(kMoved, false, kStay)},
                   kMoved},
        // A tiling manager that insists on its size wins after one ask, and the
        // window asks again only when the manager changes it again.
        KeeperCase{"TiledWindowAsksOnce",
                   {Seen(kHome, kStay), Seen(kTiled, Ask(kHome)), Seen(kTiled, kStay), Seen(kTiled, kStay),
                    Seen({0, 0, 511, 748}, Ask(kHome)), Seen({0, 0, 511, 748}, kStay), Seen(kMoved, kStay)},
                   kMoved},
        // The correction learnt as it mapped serves every later ask.
        KeeperCase{"ShiftingManagerIsAskedCorrected",
                   {Seen(kShifted, Ask(kCorrected)), Seen(kHome, kStay), Seen(kMaximised, Ask(kCorrected)),
                    Seen(kHome, kStay)},
                   kHome}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace deskcalc
