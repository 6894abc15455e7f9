// What the program does when things go wrong around it: the compositor dies under
// it, no shared memory can be had for its picture, a window system is forced that
// is not there, or the choice names none. Each ends with a message on stderr and a
// status, never a hang or a crash; with no Wayland compositor to reach, the X side
// is the one tried, silently.
#include <algorithm>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "tests/wayland/wayland_test.h"

namespace deskcalc::waylandtest {
namespace {

class BadInput : public WaylandTest {
 protected:
  static bool Exited(const std::optional<int>& status, int code) {
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == code;
  }
};

TEST_F(BadInput, ACompositorThatDiesEndsTheProgramWithAMessage) {
  Start(Compositor::Weston, 1);
  CalculatorOnWayland& app = Launch();
  ASSERT_TRUE(app.WaitShown());
  session_->Kill();
  const auto status = app.WaitExit(kWaitLimit);
  EXPECT_TRUE(Exited(status, 1)) << (status ? x11test::DescribeStatus(*status) : "still running");
  EXPECT_NE(app.Log().find("deskcalc: the connection to the Wayland compositor was lost"), std::string::npos)
      << app.Log();
}

TEST_F(BadInput, ABufferThatCannotBeHadEndsTheProgramWithAMessage) {
  Start(Compositor::Weston, 1);
  // Shared memory counts against the file-size limit: 4 KiB holds no picture.
  CalculatorOnWayland& app = Launch({}, {"prlimit", "--fsize=4096", "--"});
  const auto status = app.WaitExit(kWaitLimit);
  EXPECT_TRUE(Exited(status, 1)) << (status ? x11test::DescribeStatus(*status) : "still running");
  EXPECT_NE(app.Log().find("deskcalc: cannot make a window buffer of 106 x 168 pixels"), std::string::npos)
      << app.Log();
}

// The choice of window system, where no display of either kind is there to open.
struct ChoiceCase {
  const char* name;
  x11test::Environment environment;
  int status;
  const char* message;  // what stderr holds, whole
};

class Choice : public BadInput, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(Choice, TellsWhatItCouldNotOpen) {
  const ChoiceCase c = GetParam();
  const std::string runtime = log_dir_ + "/run";
  std::filesystem::create_directories(runtime);
  x11test::Environment environment{{"PATH", "/usr/bin:/bin"}, {"XDG_RUNTIME_DIR", runtime}};
  environment.insert(environment.end(), c.environment.begin(), c.environment.end());
  const std::string log = log_dir_ + "/deskcalc.log";
  x11test::Child program(x11test::ChildOptions{.argv = {Binary()},
                                               .environment = environment,
                                               .log_path = log,
                                               .inherited = x11test::Inherited::Nothing});
  const auto status = program.WaitExit(kWaitLimit);
  EXPECT_TRUE(Exited(status, c.status)) << c.name << ": " << (status ? x11test::DescribeStatus(*status) : "still running");
  EXPECT_EQ(Slurp(log), c.message) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Environments, Choice,
    testing::Values(
        // No compositor where WAYLAND_DISPLAY points: X is tried, without a word of Wayland.
        ChoiceCase{"NoCompositorFallsToX", {{"WAYLAND_DISPLAY", "wayland-9"}}, 1,
                   "deskcalc: no display to open: DISPLAY is not set\n"},
        ChoiceCase{"NothingNamedFallsToX", {}, 1, "deskcalc: no display to open: DISPLAY is not set\n"},
        ChoiceCase{"WaylandForced",
                   {{"WAYLAND_DISPLAY", "wayland-9"}, {"DESKCALC_BACKEND", "wayland"}},
                   1,
                   "deskcalc: DESKCALC_BACKEND=wayland, but no Wayland compositor with a shell answers at wayland-9\n"},
        ChoiceCase{"XForced", {{"DESKCALC_BACKEND", "x11"}, {"DISPLAY", ":97"}}, 1,
                   "deskcalc: cannot open the display \":97\"\n"},
        ChoiceCase{"UnknownChoice", {{"DESKCALC_BACKEND", "gtk"}}, 2,
                   "deskcalc: DESKCALC_BACKEND is \"gtk\": it takes wayland or x11\n"}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// A copy of the program without the side chosen beside it (an installation with a
// file lost): it says which file it looked for, and where, and ends.
struct MissingSideCase {
  const char* name;
  const char* backend;
  const char* file;
};

class MissingSide : public BadInput, public testing::WithParamInterface<MissingSideCase> {};

TEST_P(MissingSide, IsToldAndEndsTheProgram) {
  const MissingSideCase c = GetParam();
  const std::string alone = log_dir_ + "/alone";
  std::filesystem::create_directories(alone);
  std::filesystem::copy_file(Binary(), alone + "/deskcalc");
  const std::string log = log_dir_ + "/deskcalc.log";
  x11test::Child program(x11test::ChildOptions{.argv = {alone + "/deskcalc"},
                                               .environment = {{"PATH", "/usr/bin:/bin"},
                                                               {"DESKCALC_BACKEND", c.backend},
                                                               {"WAYLAND_DISPLAY", "wayland-9"},
                                                               {"DISPLAY", ":97"}},
                                               .log_path = log,
                                               .inherited = x11test::Inherited::Nothing});
  const auto status = program.WaitExit(kWaitLimit);
  EXPECT_TRUE(Exited(status, 1)) << c.name << ": " << (status ? x11test::DescribeStatus(*status) : "still running");
  const std::string said = Slurp(log);
  EXPECT_TRUE(said.starts_with(std::string("deskcalc: cannot find ") + c.file + " in " + alone + "/") &&
              said.ends_with(" or " + alone + "\n") && std::count(said.begin(), said.end(), '\n') == 1)
      << c.name << ": " << said;
}

INSTANTIATE_TEST_SUITE_P(Sides, MissingSide,
                         testing::Values(MissingSideCase{"X", "x11", "deskcalc-x11.so"},
                                         MissingSideCase{"Wayland", "wayland", "deskcalc-wayland.so"}),
                         [](const testing::TestParamInfo<MissingSideCase>& info) { return std::string(info.param.name); });

// A socket where a compositor should be, whose owner takes the connection and never
// answers (hung, or not a compositor at all): start-up gives it up and tries X.
TEST_F(BadInput, ASocketThatNeverAnswersIsGivenUpForX) {
  const std::string runtime = log_dir_ + "/run";
  std::filesystem::create_directories(runtime);
  const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = runtime + "/wayland-0";
  ASSERT_LT(path.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 4), 0);
  const std::string log = log_dir_ + "/deskcalc.log";
  x11test::Child program(x11test::ChildOptions{.argv = {Binary()},
                                               .environment = {{"PATH", "/usr/bin:/bin"}, {"XDG_RUNTIME_DIR", runtime}},
                                               .log_path = log,
                                               .inherited = x11test::Inherited::Nothing});
  const auto status = program.WaitExit(kWaitLimit);
  close(listener);
  EXPECT_TRUE(Exited(status, 1)) << (status ? x11test::DescribeStatus(*status) : "still running");
  EXPECT_EQ(Slurp(log), "deskcalc: no display to open: DISPLAY is not set\n");
}

// A compositor that answers is not used when X is asked for.
TEST_F(BadInput, XForcedLeavesAnAnsweringCompositorAlone) {
  Start(Compositor::Weston, 1);
  CalculatorOnWayland& app = Launch({{"DESKCALC_BACKEND", "x11"}});
  const auto status = app.WaitExit(kWaitLimit);
  EXPECT_TRUE(Exited(status, 1));
  EXPECT_EQ(app.Log(), "deskcalc: no display to open: DISPLAY is not set\n");
}

}  // namespace
}  // namespace deskcalc::waylandtest
