// What the program does with the only outside input it can meet: command-line
// arguments (it takes none) and the environment's display (unset, unreachable,
// naming a screen the server lacks, or gone while it runs). Each ends it with a message and a non-zero status, never a
// crash or a hang.

#include "tests/x11/calculator_test.h"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace deskcalc::x11test {
namespace {

struct Outcome {
  int status = 0;  // as waitpid gives it, of the shell that ran the program
  std::string output;
};

// Runs a shell command line around the program, bounded by `timeout` seconds.
Outcome RunProgram(const std::string& environment, const std::string& arguments) {
  const std::string command =
      environment + " timeout 10 " + DESKCALC_BINARY + (arguments.empty() ? "" : " " + arguments) + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
  Outcome outcome;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) outcome.output.append(buffer, n);
  outcome.status = pclose(pipe);
  return outcome;
}

// Ended by itself with a failure status: not by a signal and not stopped by timeout(1).
::testing::AssertionResult FailedCleanly(const Outcome& outcome) {
  if (!WIFEXITED(outcome.status)) return ::testing::AssertionFailure() << "the shell died";
  const int code = WEXITSTATUS(outcome.status);
  if (code == 0) return ::testing::AssertionFailure() << "exit status 0";
  if (code == 124) return ::testing::AssertionFailure() << "still running after 10 s";
  if (code > 124) return ::testing::AssertionFailure() << "it died: status " << code;
  return ::testing::AssertionSuccess() << "exit status " << code;
}

struct StartCase {
  const char* name;
  const char* environment;  // in front of the command line
  const char* arguments;
  const char* message_word;  // the message names what is wrong
};

class BadStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(BadStart, EndsWithAMessage) {
  const StartCase& c = GetParam();
  const Outcome outcome = RunProgram(c.environment, c.arguments);
  EXPECT_TRUE(FailedCleanly(outcome)) << outcome.output;
  EXPECT_NE(outcome.output.find(c.message_word), std::string::npos)
      << "the message does not say \"" << c.message_word << "\": " << outcome.output;
  EXPECT_NE(outcome.output.find("deskcalc"), std::string::npos) << "the message does not name the program";
}

INSTANTIATE_TEST_SUITE_P(
    X, BadStart,
    ::testing::Values(StartCase{"NoDisplay", "env -u DISPLAY", "", "display"},
                      StartCase{"EmptyDisplay", "env DISPLAY=", "", "display"},
                      StartCase{"UnreachableDisplay", "env DISPLAY=:65000", "", "display"},
                      StartCase{"AnArgument", "env -u DISPLAY", "--help", "argument"},
                      StartCase{"ToolkitOptions", "env -u DISPLAY", "-display :0 -geometry 10x10", "argument"},
                      StartCase{"AnEmptyArgument", "env -u DISPLAY", "''", "argument"}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// A display whose server runs but has no screen of the number the name gives: it
// names the display in its message. (Xlib itself accepts a negative number.)
TEST(ScreenTheServerLacks, EndsWithAMessageNamingTheDisplay) {
  char pattern[] = "/tmp/deskcalc-screen-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  {
    XServer server(WindowManager::NoManager, dir);
    for (const char* screen : {".-1", ".1", ".-2147483648"}) {
      const std::string display = server.name() + screen;
      const Outcome outcome = RunProgram("env DISPLAY=" + display, "");
      EXPECT_TRUE(FailedCleanly(outcome)) << display << ": " << outcome.output;
      EXPECT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 1) << display << ": " << outcome.output;
      EXPECT_NE(outcome.output.find("\"" + display + "\""), std::string::npos)
          << "the message does not name " << display << ": " << outcome.output;
    }
  }
  std::filesystem::remove_all(dir);
}

// The X server ends under the running program: it must notice, say so and exit.
TEST(DisplayGoesAway, EndsWithAMessage) {
  char pattern[] = "/tmp/deskcalc-gone-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  auto server = std::make_unique<XServer>(WindowManager::NoManager, dir);
  CalculatorApp app(*server, DESKCALC_BINARY);
  server.reset();
  const auto status = app.process().WaitExit(kWaitLimit);
  ASSERT_TRUE(status.has_value()) << "still running " << kWaitLimit.count() << " ms after the display went away";
  EXPECT_TRUE(WIFEXITED(*status)) << DescribeStatus(*status);
  EXPECT_NE(WEXITSTATUS(*status), 0);
  std::FILE* log = std::fopen((dir + "/deskcalc.log").c_str(), "r");
  ASSERT_NE(log, nullptr);
  char line[256] = "";
  const bool said = std::fgets(line, sizeof line, log) != nullptr;
  std::fclose(log);
  EXPECT_TRUE(said) << "no message";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace deskcalc::x11test
