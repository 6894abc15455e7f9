// The window-manager contract as a table: each case a run of events (what the
// server and the manager report, what the user and the program do) and the
// requests the window makes after each; then where the window belongs.
#include "window/model/manager_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace deskcalc {

std::ostream& operator<<(std::ostream& out, const wm::Request& r) {
  return out << "{ask " << static_cast<int>(r.ask) << " " << r.box.w << "x" << r.box.h << " at " << r.box.x << ","
             << r.box.y << " time " << r.time << "}";
}

namespace {

constexpr WindowBox kHome{270, 102, 106, 168};
constexpr WindowBox kMoved{330, 147, 106, 168};
constexpr WindowBox kShifted{272, 104, 106, 168};      // a manager that shifts a new window by its frame
constexpr WindowBox kMaximised{0, 0, 640, 460};
constexpr WindowBox kCornerSameSize{0, 18, 106, 168};  // a "maximised" window of one size, moved
constexpr WindowBox kTiled{0, 0, 1022, 748};
constexpr WindowBox kDoubled{540, 204, 212, 336};      // the calculator at scale 2

// The state's items, by number: only what they say matters to the window.
constexpr unsigned long kSkipTaskbar = 1;
constexpr unsigned long kSkipPager = 2;
constexpr unsigned long kMaximisedVert = 3;
constexpr unsigned long kMaximisedHorz = 4;
constexpr unsigned long kSticky = 9;

wm::StateRead State(std::vector<unsigned long> items) {
  const auto has = [&](unsigned long item) {
    for (unsigned long i : items) {
      if (i == item) return true;
    }
    return false;
  };
  return {items, has(kSkipTaskbar) && has(kSkipPager), has(kMaximisedVert) || has(kMaximisedHorz)};
}
const wm::StateRead kOwnState = State({kSkipTaskbar, kSkipPager});
const wm::StateRead kMaximisedState = State({kSkipTaskbar, kSkipPager, kMaximisedVert, kMaximisedHorz});
const wm::StateRead kStateWithoutSkip = State({});
const wm::StateRead kStickyWithoutSkip = State({kSticky});

// The manager's own report: the place on the root.
wm::Configured Synthetic(WindowBox b) { return {b.x, b.y, b.w, b.h, 0, true}; }
// The server's: the outer corner in the parent, by the border.
wm::Configured Real(WindowBox b, int border = 0) { return {b.x - border, b.y - border, b.w, b.h, border, false}; }

wm::Request Configure(WindowBox b, int border = 0) { return {wm::Ask::Configure, b, 0, border}; }
wm::Request Hints(WindowBox b) { return {wm::Ask::SizeHints, b, 0}; }
const wm::Request kDrop{wm::Ask::DropStates, {}, 0};
const wm::Request kSkip{wm::Ask::SkipStates, {}, 0};
const wm::Request kQuery{wm::Ask::QueryPlace, {}, 0};
const wm::Request kWithdraw{wm::Ask::Withdraw, kDoubled, 0};
wm::Request MapAt(WindowBox b) { return {wm::Ask::Map, b, 0}; }
wm::Request Focus(unsigned long time) { return {wm::Ask::TakeFocus, {}, time}; }

using Requests = std::vector<wm::Request>;
const Requests kNothing;

struct Step {
  wm::Event event;
  Requests expected;
};

struct ContractCase {
  const char* name;
  std::vector<Step> steps;
  WindowBox home_after;
  bool box = false;  // the message box, at a place the program gave; else the calculator, at the user's
};

// Mapped where it asked, on the root, as the server tells when asked.
std::vector<Step> MappedAtHome(std::vector<Step> then) {
  std::vector<Step> steps{{wm::Mapped{}, {kQuery}}, {wm::PlaceRead{{kHome.x, kHome.y}}, kNothing}};
  steps.insert(steps.end(), then.begin(), then.end());
  return steps;
}

void PrintTo(const ContractCase& c, std::ostream* out) { *out << c.name; }

class Contract : public ::testing::TestWithParam<ContractCase> {};

std::string CaseName(const ::testing::TestParamInfo<ContractCase>& info) { return info.param.name; }

TEST_P(Contract, AnswersEachEvent) {
  ManagerRules rules(kHome, !GetParam().box);
  int index = 0;
  for (const Step& step : GetParam().steps) {
    EXPECT_EQ(rules.Take(step.event), step.expected) << GetParam().name << ", after event " << index;
    ++index;
  }
  EXPECT_EQ(rules.Home(), GetParam().home_after) << GetParam().name;
}

const ContractCase kMoves[] = {
        // Any move is the user's, whatever made it (the title strip, the manager's
        // keys, a pager), and stands.
        ContractCase{"MappedAtItsPlaceThenMoved", MappedAtHome({{Synthetic(kMoved), kNothing}}), kMoved},
        // Where the manager puts the box as it maps it stands: no ask "by the
        // difference" (it walked the box off its place under evilwm and AfterStep).
        ContractCase{"ManagersPlaceOfTheBoxStands",
                     {{wm::Mapped{}, kNothing}, {Synthetic(kShifted), kNothing}, {Synthetic(kMoved), kNothing}},
                     kMoved, true},
        // The calculator's place, the user's, asked back once as it maps where the
        // manager reported it elsewhere (i3 offsets a new window by its frame), as
        // it is: a manager that keeps its own wins.
        ContractCase{"UsersPlaceAskedBackOnceAsItMaps",
                     {{Synthetic(kShifted), kNothing},
                      {wm::Mapped{}, {Configure(kHome)}},
                      {Synthetic(kShifted), kNothing},
                      {Synthetic(kMoved), kNothing}},
                     kMoved},
        // Or, with no report before the map (i3 framed it before the program heard
        // of the frame), as the server tells then.
        ContractCase{"PlaceAskedOfTheServerAsItMaps",
                     {{wm::Reparented{false, 0, 0, true}, kNothing},
                      {wm::Mapped{}, {kQuery}},
                      {wm::PlaceRead{{kShifted.x, kShifted.y}}, {Configure(kHome)}},
                      {Synthetic(kShifted), kNothing}},
                     kShifted},
        // With no report before the map, the first report after it is a move (another
        // program's, with no manager) and stands.
        ContractCase{"NoReportBeforeTheMap",
                     {{wm::Mapped{}, {kQuery}}, {wm::PlaceRead{{270, 102}}, kNothing}, {Real(kMoved), kNothing}},
                     kMoved},
        // Moved by another program as it showed, before the program had read its
        // map: the server's answer already tells the move, whose report comes
        // next. The move stands; it is not a place the manager gave as it mapped.
        ContractCase{"MovedBeforeItsMapWasRead",
                     {{wm::Mapped{}, {kQuery}},
                      {wm::PlaceRead{{kMoved.x, kMoved.y}, true}, kNothing},
                      {Real(kMoved), kNothing}},
                     kMoved},
        ContractCase{"FrameMovedBeforeItsMapWasRead",
                     {{wm::Reparented{false, 0, 0, true}, kNothing},
                      {wm::Mapped{}, {kQuery}},
                      {wm::PlaceRead{{kMoved.x, kMoved.y}, true}, kNothing},
                      {wm::FrameConfigured{kMoved.x, kMoved.y, 106, 168, 0}, kNothing}},
                     kMoved},
        // Reported at its place as it was framed, then moved by a pager: the move
        // stands (xfwm4 reports nothing more after the map until the frame moves).
        ContractCase{"ReportedAtItsPlaceBeforeTheMap",
                     {{wm::Reparented{false, 0, 0, true}, kNothing},
                      {Real({0, 0, 106, 168}), kNothing},
                      {Synthetic(kHome), kNothing},
                      {wm::Mapped{}, kNothing},
                      {wm::FrameConfigured{270, 102, 106, 168, 0}, kNothing},
                      {wm::FrameConfigured{330, 147, 106, 168, 0}, kNothing}},
                     kMoved},
        ContractCase{"UsersPlaceTakenBack",
                     {{Synthetic(kShifted), kNothing},
                      {wm::Mapped{}, {Configure(kHome)}},
                      {Synthetic(kHome), kNothing},
                      {Synthetic(kMoved), kNothing}},
                     kMoved},
        // The server's report of a window on the root is of its outer corner.
        ContractCase{"ABorderIsOutsideTheOwnArea",
                     {{wm::Mapped{}, {kQuery}},
                      {wm::PlaceRead{{270, 102}}, kNothing},
                      {Real(kHome, 1), kNothing},
                      {Real(kMoved, 2), kNothing}},
                     kMoved},
        // The manager gives the window a border as it maps it and leaves its outer
        // corner where the window's own area was to be (dwm, bspwm): the place asked
        // again, once, with that border outside it.
        ContractCase{"BorderGivenAsItMaps",
                     {{wm::Configured{270, 102, 106, 168, 2, false}, {Configure(kHome, 2)}},
                      {wm::Configured{270, 102, 106, 168, 2, true}, kNothing},
                      {wm::Mapped{}, kNothing},
                      {Real(kHome, 2), kNothing},
                      {Real(kMoved, 2), kNothing},
                      {wm::Configured{330, 147, 106, 168, 0, false}, kNothing}},
                     kMoved},
        // The user's drag without a manager: the window asks for each place itself.
        ContractCase{"ItsOwnDrag",
                     MappedAtHome({{wm::DraggedTo{{300, 120}}, {Configure({300, 120, 106, 168})}},
                                   {Real({300, 120, 106, 168}), kNothing}}),
                     WindowBox{300, 120, 106, 168}},
        // A place inside a frame is the frame's, reported by the server, and the
        // window's offset in it: the frame at 0,0 as the window first draws (kwin)
        // is no place the window takes, and nothing is asked.
        ContractCase{"TranslatedThroughTheFramesReport",
                     {{wm::Reparented{false, 0, 0, true}, kNothing},
                      {wm::Mapped{}, kNothing},
                      {Real({0, 0, 106, 168}), kNothing},
                      {wm::PlaceNeeded{}, {kQuery}},
                      {wm::FrameConfigured{340, 262, 106, 168, 0}, kNothing},
                      {wm::PlaceNeeded{}, kNothing},
                      {wm::FrameConfigured{400, 300, 106, 168, 0}, kNothing}},
                     WindowBox{400, 300, 106, 168}, true},
        ContractCase{"AFrameInsideAnotherTellsNoPlace",
                     {{wm::Reparented{false, 4, 20, false}, kNothing},
                      {wm::Mapped{}, kNothing},
                      {wm::FrameConfigured{340, 262, 114, 192, 0}, kNothing},
                      {Real({4, 20, 106, 168}), kNothing},
                      {wm::PlaceNeeded{}, {kQuery}},
                      {Synthetic(kMoved), kNothing},
                      {wm::PlaceNeeded{}, kNothing}},
                     kMoved, true}};
INSTANTIATE_TEST_SUITE_P(Moves, Contract, ::testing::ValuesIn(kMoves), CaseName);

const ContractCase kSizeAndState[] = {
        ContractCase{"MaximisedSizeIsTakenBack",
                     MappedAtHome({{kMaximisedState, {kDrop}},
                                   {Real(kMaximised), kNothing},
                                   {kOwnState, kNothing},
                                   {Synthetic(kHome), kNothing}}),
                     kHome},
        // The size told before the state: asked back at once, the state dropped
        // once it is told, and nothing more once the manager gives the size back.
        ContractCase{"MaximisedSizeBeforeItsState",
                     MappedAtHome({{Real(kMaximised), {Configure(kHome)}},
                                   {kMaximisedState, {kDrop}},
                                   {Real(kMaximised), kNothing},
                                   {kOwnState, kNothing},
                                   {Synthetic(kHome), kNothing}}),
                     kHome},
        // A frame that grows before the window reports its own size (xfwm4, fluxbox):
        // no move of the window's, its size asked back once the window reports it.
        ContractCase{"FrameGrowsBeforeTheWindow",
                     {{wm::Reparented{false, 0, 0, true}, kNothing},
                      {wm::Mapped{}, {kQuery}},
                      {wm::PlaceRead{{270, 102}}, kNothing},
                      {wm::FrameConfigured{270, 102, 106, 168, 0}, kNothing},
                      {wm::FrameConfigured{0, 0, 640, 480, 0}, kNothing},
                      {Real({0, 0, 640, 480}), {Configure(kHome)}},
                      {wm::FrameConfigured{270, 102, 106, 168, 0}, kNothing},
                      {Real({0, 0, 106, 168}), kNothing}},
                     kHome},
        // The state dropped, the manager gives the window a place of its own: asked back.
        ContractCase{"RestoredElsewhereIsAskedBack",
                     MappedAtHome({{kMaximisedState, {kDrop}},
                                   {Real(kMaximised), kNothing},
                                   {kOwnState, kNothing},
                                   {Real(kMoved), {Configure(kHome)}},
                                   {Synthetic(kHome), kNothing}}),
                     kHome},
        // A window of one size "maximised" by a move: its place back once the
        // state is dropped, though no report follows the drop.
        ContractCase{"MovedWithAnEnlargingStateIsTakenBack",
                     MappedAtHome({{kMaximisedState, {kDrop}},
                                   {Synthetic(kCornerSameSize), kNothing},
                                   {kOwnState, {Configure(kHome)}},
                                   {Synthetic(kHome), kNothing}}),
                     kHome},
        // The state dropped once for each change, whatever the manager reports meanwhile.
        ContractCase{"StateDroppedOnceForEachChange",
                     MappedAtHome({{kMaximisedState, {kDrop}},
                                   {Synthetic({1, 43, 106, 168}), kNothing},
                                   {Synthetic({1, 43, 106, 168}), kNothing},
                                   {kMaximisedState, kNothing},
                                   {Synthetic(kHome), kNothing},
                                   {kOwnState, kNothing}}),
                     kHome},
        // A move told before its state, the window still there as the state comes
        // (openbox's full screen, now and then): the manager moves it back to where
        // it was before it as it ends the state, and that place stands.
        ContractCase{"MovedForTheStateBeforeItIsTold",
                     MappedAtHome({{Synthetic(kCornerSameSize), kNothing},
                                   {wm::FrameConfigured{0, 18, 106, 168, 0}, kNothing},
                                   {kMaximisedState, {kDrop}},
                                   {Synthetic(kHome), kNothing},
                                   {kOwnState, kNothing}}),
                     kHome},
        // Whose the move was is told only by where the manager moves the window
        // next: left where it is, the window stays (no fight over a guess).
        ContractCase{"MovedForTheStateAndLeftThere",
                     MappedAtHome({{Synthetic(kCornerSameSize), kNothing},
                                   {kMaximisedState, {kDrop}},
                                   {Synthetic(kCornerSameSize), kNothing},
                                   {kOwnState, kNothing}}),
                     kCornerSameSize},
        // A move with its state told since, then an enlarging state: the move stands,
        // and the state is dropped.
        ContractCase{"MovedThenMaximised",
                     MappedAtHome({{Synthetic(kCornerSameSize), kNothing},
                                   {kOwnState, kNothing},
                                   {kMaximisedState, {kDrop}},
                                   {kOwnState, kNothing}}),
                     kCornerSameSize},

        // Back where the user left it, not where it started: the state's own place
        // told after it shows the move before it the user's.
        ContractCase{"ReturnsToWhereTheUserPutIt",
                     MappedAtHome({{Synthetic(kMoved), kNothing},
                                   {kMaximisedState, {kDrop}},
                                   {Real(kMaximised), kNothing},
                                   {kOwnState, kNothing},
                                   {Synthetic(kMoved), kNothing}}),
                     kMoved},
        // A tiling manager that insists on its size wins at the first refusal,
        // whatever sizes it gives meanwhile, until the window has its own again.
        ContractCase{"TiledWindowAsksOnce",
                     MappedAtHome({{Real(kTiled), {Configure(kHome)}},
                                   {Real(kTiled), kNothing},
                                   {Real({0, 0, 511, 748}), kNothing},
                                   {Real(kMoved), kNothing},
                                   {Real({0, 0, 511, 748}), {Configure(kMoved)}}}),
                     kMoved},
        // The manager's report claims the asked size while the server's shows
        // another, tile after tile (spectrwm): no fight.
        ContractCase{"ClaimedSizeIsNotTheServers",
                     MappedAtHome({{Real({1, 17, 638, 462}), {Configure(kHome)}},
                                   {Synthetic({1, 17, 106, 168}), kNothing},
                                   {Real({1, 17, 304, 462}), kNothing},
                                   {Synthetic({1, 17, 106, 168}), kNothing},
                                   {Real({1, 17, 638, 462}), kNothing}}),
                     kHome},
        // A box the manager placed elsewhere is asked back to where it stands, with
        // nothing added to the place.
        ContractCase{"AskedBackWhereItStands",
                     {{wm::Mapped{}, kNothing},
                      {Synthetic(kShifted), kNothing},
                      {Real(kMaximised), {Configure(kShifted)}},
                      {Synthetic(kShifted), kNothing}},
                     kShifted, true}};
INSTANTIATE_TEST_SUITE_P(SizeAndState, Contract, ::testing::ValuesIn(kSizeAndState), CaseName);

const ContractCase kScale[] = {
        // The size hints before the size; asked again when the manager answers with
        // the old size after the hints changed (mwm), and no more.
        ContractCase{"NewScaleHintsThenSize",
                     MappedAtHome({{wm::Resized{kDoubled}, {Hints(kDoubled), Configure(kDoubled)}},
                                   {Real(kHome), {Configure(kDoubled)}},
                                   {Real(kDoubled), kNothing}}),
                     kDoubled},
        // Both requests answered with the old size, the manager's own report (mwm,
        // which reads the size hints as the window maps): withdrawn and mapped again,
        // once, and then the manager's answer stands.
        ContractCase{"OldSizeTwiceMapsAgain",
                     MappedAtHome({{wm::Resized{kDoubled}, {Hints(kDoubled), Configure(kDoubled)}},
                                   {Synthetic(kHome), {Configure(kDoubled)}},
                                   {Synthetic(kHome), {kWithdraw}},
                                   {Synthetic(kHome), kNothing},
                                   {wm::Unmapped{}, kNothing},
                                   {wm::Withdrawn{}, {MapAt(kDoubled)}},
                                   {wm::Withdrawn{}, kNothing},
                                   {Real(kDoubled), kNothing},
                                   {wm::Mapped{}, kNothing}}),
                     kDoubled},
        ContractCase{"OldSizeAfterTheMapAgainStands",
                     MappedAtHome({{wm::Resized{kDoubled}, {Hints(kDoubled), Configure(kDoubled)}},
                                   {Real(kHome), {Configure(kDoubled)}},
                                   {Real(kHome), {kWithdraw}},
                                   {wm::Unmapped{}, kNothing},
                                   {wm::Withdrawn{}, {MapAt(kDoubled)}},
                                   {wm::Mapped{}, kNothing},
                                   {Real(kHome), kNothing},
                                   {Real(kHome), kNothing}}),
                     kDoubled},
        // A report of the old size after a report of the new is no refusal.
        ContractCase{"OldSizeAfterTheNewIsAskedBackOnce",
                     MappedAtHome({{wm::Resized{kDoubled}, {Hints(kDoubled), Configure(kDoubled)}},
                                   {Real(kDoubled), kNothing},
                                   {Real(kHome), {Configure(kDoubled)}},
                                   {Real(kHome), kNothing}}),
                     kDoubled},
        // The new size first where the window stood, then the new place (kwin):
        // no move of the user's on the way.
        ContractCase{"NewSizeThenNewPlace",
                     MappedAtHome({{wm::Resized{kDoubled}, {Hints(kDoubled), Configure(kDoubled)}},
                                   {Real({270, 102, 212, 336}), kNothing},
                                   {Synthetic(kDoubled), kNothing}}),
                     kDoubled},
        // The same, the new size where the window stood told by the server and
        // then by the manager (xfwm4): neither report is a move of the user's.
        ContractCase{"NewSizeWhereItStoodToldTwice",
                     MappedAtHome({{wm::Resized{kDoubled}, {Hints(kDoubled), Configure(kDoubled)}},
                                   {Real({270, 102, 212, 336}), kNothing},
                                   {Synthetic({270, 102, 212, 336}), kNothing}}),
                     kDoubled},
        ContractCase{"NewSizeWhereItStoodToldTwiceThenNewPlace",
                     MappedAtHome({{wm::Resized{kDoubled}, {Hints(kDoubled), Configure(kDoubled)}},
                                   {Real({270, 102, 212, 336}), kNothing},
                                   {Synthetic({270, 102, 212, 336}), kNothing},
                                   {Synthetic(kDoubled), kNothing},
                                   {Synthetic({300, 120, 212, 336}), kNothing}}),
                     {300, 120, 212, 336}},
        // Where the manager puts it at the new size stands, as a move does.
        ContractCase{"NewSizePlacedElsewhereStands",
                     MappedAtHome({{wm::Resized{kDoubled}, {Hints(kDoubled), Configure(kDoubled)}},
                                   {Real({400, 100, 212, 336}), kNothing},
                                   {Synthetic({400, 100, 212, 336}), kNothing}}),
                     {400, 100, 212, 336}}};
INSTANTIATE_TEST_SUITE_P(Scale, Contract, ::testing::ValuesIn(kScale), CaseName);

const ContractCase kTaskbar[] = {
        // The manager replaces the state just before the window maps (ctwm,
        // herbstluftwm, subtle, notion): asked back once it is mapped.
        ContractCase{"ReplacedBeforeTheMap",
                     {{kOwnState, kNothing}, {kStateWithoutSkip, kNothing}, {wm::Mapped{}, {kQuery, kSkip}}}, kHome},
        // Once for each change that leaves it out, however often that one is told.
        ContractCase{"AskedOnceForEachChange",
                     MappedAtHome({{kStateWithoutSkip, {kSkip}},
                                   {kStateWithoutSkip, kNothing},
                                   {kStickyWithoutSkip, {kSkip}},
                                   {kOwnState, kNothing},
                                   {kStateWithoutSkip, {kSkip}}}),
                     kHome},
        // Mapped again (from the manager's icon, another desktop): asked again.
        ContractCase{"AskedAgainAfterAnotherMap",
                     MappedAtHome({{kStateWithoutSkip, {kSkip}},
                                   {wm::Unmapped{}, kNothing},
                                   {wm::Mapped{}, {kSkip}}}),
                     kHome},
        ContractCase{"NeverWhileUnmapped", {{kStateWithoutSkip, kNothing}, {kStickyWithoutSkip, kNothing}}, kHome}};
INSTANTIATE_TEST_SUITE_P(Taskbar, Contract, ::testing::ValuesIn(kTaskbar), CaseName);

const ContractCase kPlaceAndFocus[] = {
        // No report since the map (no manager, or one that sends none): the server
        // is asked where the window is when the box needs it, and only then.
        ContractCase{"NoReportSinceTheMap",
                     {{wm::Mapped{}, kNothing},
                      {wm::PlaceNeeded{}, {kQuery}},
                      {wm::PlaceRead{{270, 102}}, kNothing},
                      {wm::PlaceNeeded{}, kNothing}},
                     kHome, true},
        // A drag the manager carries out without a report (weston): the place is
        // asked for, not taken from before the drag.
        ContractCase{"NoReportSinceTheDrag",
                     MappedAtHome({{wm::PlaceNeeded{}, kNothing},
                                   {wm::DragStarted{}, kNothing},
                                   {wm::PlaceNeeded{}, {kQuery}},
                                   {wm::PlaceRead{{500, 300}}, kNothing},
                                   {wm::PlaceNeeded{}, kNothing},
                                   {wm::DragStarted{}, kNothing},
                                   {Synthetic(kMoved), kNothing},
                                   {wm::PlaceNeeded{}, kNothing}}),
                     kMoved},
        // The box closed: the calculator takes the focus back at the time of the
        // user's action, so that the next click acts (wm2, 9wm, w9wm).
        ContractCase{"FocusBackWhenTheBoxCloses", MappedAtHome({{wm::BoxClosed{4711}, {Focus(4711)}}}), kHome},
        ContractCase{"NoFocusToAnUnmappedWindow",
                     MappedAtHome({{wm::Unmapped{}, kNothing}, {wm::BoxClosed{4711}, kNothing}}), kHome}};
INSTANTIATE_TEST_SUITE_P(PlaceAndFocus, Contract, ::testing::ValuesIn(kPlaceAndFocus), CaseName);

// A report of another client's making (any client can send one), on a screen of 640 x 480.
wm::Configured SentWithoutManager(WindowBox b) { return {b.x, b.y, b.w, b.h, 0, true, true, 640, 480}; }
wm::Configured SentOnScreen(WindowBox b) { return {b.x, b.y, b.w, b.h, 0, true, false, 640, 480}; }
constexpr WindowBox kFarOff{-5000, -5000, 106, 168};
constexpr WindowBox kJustOn{-105, -167, 106, 168};  // one pixel of it on the screen

// What other clients send or write: a synthetic report counts only while a
// manager runs and only when it leaves the window on the screen; a state that
// stays because no manager takes it back leaves the user's drag a move.
const ContractCase kOutsiders[] = {
        ContractCase{"SyntheticReportWithNoManager",
                     MappedAtHome({{SentWithoutManager(kMoved), kNothing}, {wm::PlaceNeeded{}, kNothing}}), kHome},
        ContractCase{"SyntheticReportWhollyOffTheScreen",
                     MappedAtHome({{SentOnScreen(kFarOff), kNothing}, {wm::PlaceNeeded{}, kNothing}}), kHome},
        ContractCase{"SyntheticReportPastTheRightEdge",
                     MappedAtHome({{SentOnScreen({640, 102, 106, 168}), kNothing}}), kHome},
        ContractCase{"SyntheticReportJustOnTheScreen", MappedAtHome({{SentOnScreen(kJustOn), kNothing}}), kJustOn},
        ContractCase{"SyntheticReportFromAManager", MappedAtHome({{SentOnScreen(kMoved), kNothing}}), kMoved},
        // The server's own report is where the window is, on the screen or not.
        ContractCase{"ServersReportOffTheScreen", MappedAtHome({{Real(kFarOff), kNothing}}), kFarOff},
        ContractCase{"DragWhileAStateStays",
                     MappedAtHome({{kMaximisedState, {kDrop}},
                                   {wm::DraggedTo{{300, 120}}, {Configure({300, 120, 106, 168})}},
                                   {Real({300, 120, 106, 168}), kNothing}}),
                     WindowBox{300, 120, 106, 168}},
        // Until the user moves it, the place the state left is not a move.
        ContractCase{"PlaceAfterAStateIsNoMove",
                     MappedAtHome({{kMaximisedState, {kDrop}}, {Real(kCornerSameSize), kNothing}}), kHome},
};
INSTANTIATE_TEST_SUITE_P(Outsiders, Contract, ::testing::ValuesIn(kOutsiders), CaseName);

}  // namespace
}  // namespace deskcalc
