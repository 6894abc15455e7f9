// The window's answers to what the window manager does with it: each case is a run
// of reports and the answer expected to each.
#include "window/geometry_keeper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace deskcalc {
namespace {

constexpr WindowBox kHome{270, 102, 106, 168};

struct Step {
  enum class Kind { Configured, State, MoveBegun };
  Kind kind;
  WindowBox box{};         // Configured: what was seen
  bool enlarging = false;  // State
  KeeperAnswer answer{};
};

constexpr KeeperAnswer kPass{};
constexpr KeeperAnswer GoBack(WindowBox to) { return {.pass_on = true, .drop_states = false, .move_to = to}; }
constexpr KeeperAnswer TakeBack(WindowBox to) { return {.pass_on = false, .drop_states = true, .move_to = to}; }

Step Seen(WindowBox box, KeeperAnswer answer) { return {Step::Kind::Configured, box, false, answer}; }
Step State(bool enlarging, KeeperAnswer answer) { return {Step::Kind::State, {}, enlarging, answer}; }
Step UserMoves() { return {Step::Kind::MoveBegun, {}, false, {}}; }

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
    switch (step.kind) {
      case Step::Kind::Configured:
        EXPECT_EQ(keeper.Configured(step.box), step.answer);
        break;
      case Step::Kind::State:
        EXPECT_EQ(keeper.StateChanged(step.enlarging), step.answer);
        break;
      case Step::Kind::MoveBegun:
        keeper.MoveBegun();
        break;
    }
  }
  EXPECT_EQ(keeper.Home(), GetParam().home_after);
}

constexpr WindowBox kOffset{272, 120, 106, 168};     // i3's floating border
constexpr WindowBox kMaximised{0, 0, 640, 460};
constexpr WindowBox kCornerSameSize{0, 0, 106, 168};  // openbox's full screen of a fixed-size window
constexpr WindowBox kMoved{330, 147, 106, 168};

INSTANTIATE_TEST_SUITE_P(
    Window, Keeper,
    ::testing::Values(
        KeeperCase{"MappedAtItsPlace", {Seen(kHome, kPass), Seen(kMoved, kPass)}, kMoved},
        // Put off its place as it maps: sent back once, then moved by the user as it likes.
        KeeperCase{"OffsetOnTheWayIsSentBack",
                   {Seen(kOffset, GoBack(kHome)), Seen(kHome, kPass), Seen(kMoved, kPass)},
                   kMoved},
        // A manager that keeps its own place wins after two returns: no endless fight.
        KeeperCase{"InsistingManagerWins",
                   {Seen(kOffset, GoBack(kHome)), Seen(kOffset, GoBack(kHome)), Seen(kOffset, kPass)},
                   kOffset},
        KeeperCase{"UsersMoveBeforeAnyReportIsKept", {UserMoves(), Seen(kMoved, kPass)}, kMoved},
        // Enlarged first, the state told after it (fluxbox): the toolkit never sees the size.
        KeeperCase{"MaximisedSizeIsTakenBack",
                   {Seen(kHome, kPass), Seen(kMaximised, TakeBack(kHome)), State(true, TakeBack(kHome)),
                    State(false, kPass), Seen(kHome, kPass)},
                   kHome},
        // The state first, then its place at the same size (openbox).
        KeeperCase{"FullScreenPlaceIsTakenBack",
                   {Seen(kHome, kPass), State(true, TakeBack(kHome)), Seen(kCornerSameSize, TakeBack(kHome)),
                    State(false, kPass), Seen(kHome, kPass)},
                   kHome},
        // Back where the user left it, not where it started.
        KeeperCase{"ReturnsToWhereTheUserPutIt",
                   {Seen(kHome, kPass), UserMoves(), Seen(kMoved, kPass), Seen(kMaximised, TakeBack(kMoved)),
                    State(true, TakeBack(kMoved)), State(false, kPass), Seen(kMoved, kPass)},
                   kMoved},
        // The manager brings it back elsewhere once the state is gone: sent home again.
        KeeperCase{"RestoredElsewhereIsSentHome",
                   {Seen(kHome, kPass), State(true, TakeBack(kHome)), State(false, kPass),
                    Seen(kOffset, GoBack(kHome)), Seen(kHome, kPass)},
                   kHome}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace deskcalc
