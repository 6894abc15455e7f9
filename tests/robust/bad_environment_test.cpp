// What the program does with the only outside input it can meet: command-line
// arguments (none but --help and --version) and the environment's display (unset,
// unreachable, naming a screen the server lacks, or gone while it runs). Each ends it
// with a message and a non-zero status, never a crash or a hang; --help and
// --version answer on standard output.

#include "tests/x11/calculator_test.h"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

namespace deskcalc::x11test {
namespace {

struct Outcome {
  int status = 0;  // as waitpid gives it, of the shell that ran the program
  std::string output;
};

// Runs a shell command line around the program, bounded by `timeout` seconds; the
// outcome's output is what `redirection` sends into the pipe.
Outcome RunProgram(const std::string& environment, const std::string& arguments,
                   const std::string& redirection = "2>&1") {
  const std::string command = environment + " timeout 10 " + DESKCALC_BINARY +
                              (arguments.empty() ? "" : " " + arguments) + " " + redirection;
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
  int status;                // 1 for the display, 2 for the command line
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class BadStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(BadStart, EndsWithAMessage) {
  const StartCase& c = GetParam();
  const Outcome outcome = RunProgram(c.environment, c.arguments);
  ASSERT_TRUE(FailedCleanly(outcome)) << outcome.output;
  EXPECT_EQ(WEXITSTATUS(outcome.status), c.status) << outcome.output;
  EXPECT_NE(outcome.output.find(c.message_word), std::string::npos)
      << "the message does not say \"" << c.message_word << "\": " << outcome.output;
  EXPECT_NE(outcome.output.find("deskcalc"), std::string::npos) << "the message does not name the program";
}

INSTANTIATE_TEST_SUITE_P(
    X, BadStart,
    ::testing::Values(StartCase{"NoDisplay", "env -u DISPLAY", "", "display", 1},
                      StartCase{"EmptyDisplay", "env DISPLAY=", "", "display", 1},
                      StartCase{"UnreachableDisplay", "env DISPLAY=:65000", "", "display", 1},
                      StartCase{"AnArgument", "env -u DISPLAY", "-h", "argument", 2},
                      StartCase{"HelpWithMore", "env -u DISPLAY", "--help --version", "argument", 2},
                      StartCase{"AMisspelledOption", "env -u DISPLAY", "--versions", "argument", 2},
                      StartCase{"XProgramOptions", "env -u DISPLAY", "-display :0 -geometry 10x10", "argument", 2},
                      StartCase{"AnEmptyArgument", "env -u DISPLAY", "''", "argument", 2}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// A display whose server runs but has no screen of the number the name gives: it
// names the display in its message. (Xlib itself accepts a negative number.)
TEST(ScreenTheServerLacks, EndsWithAMessageNamingTheDisplay) {
  char pattern[] = "/tmp/deskcalc-screen-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  {
    XServer server(dir);
    for (const char* screen : {".-1", ".1", ".-2147483648"}) {
      const std::string display = server.Name() + screen;
      const Outcome outcome = RunProgram("env DISPLAY=" + display, "");
      EXPECT_TRUE(FailedCleanly(outcome)) << display << ": " << outcome.output;
      EXPECT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 1) << display << ": " << outcome.output;
      EXPECT_NE(outcome.output.find("\"" + display + "\""), std::string::npos)
          << "the message does not name " << display << ": " << outcome.output;
    }
  }
  std::filesystem::remove_all(dir);
}

struct AnswerCase {
  const char* name;
  const char* arguments;
  const char* answer;  // all of standard output
};
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class Answer : public ::testing::TestWithParam<AnswerCase> {};

// Answered on standard output with status 0, nothing on standard error, and no
// display needed.
TEST_P(Answer, OnStandardOutput) {
  const AnswerCase& c = GetParam();
  const Outcome out = RunProgram("env -u DISPLAY", c.arguments, "2>/dev/null");
  ASSERT_TRUE(WIFEXITED(out.status));
  EXPECT_EQ(WEXITSTATUS(out.status), 0);
  EXPECT_EQ(out.output, c.answer);
  const Outcome err = RunProgram("env -u DISPLAY", c.arguments, "2>&1 >/dev/null");
  EXPECT_EQ(err.output, "");
}

INSTANTIATE_TEST_SUITE_P(
    X, Answer,
    ::testing::Values(AnswerCase{"Version", "--version", "deskcalc " DESKCALC_VERSION "\n"},
                      AnswerCase{"Help", "--help",
                                 "Usage: deskcalc [--help | --version]\n"
                                 "A four-function desk calculator worked with the mouse. Without arguments it\n"
                                 "opens its window on the Wayland compositor that WAYLAND_DISPLAY names (or the\n"
                                 "default one), or else on the X display that DISPLAY names.\n"
                                 "DESKCALC_BACKEND=wayland or DESKCALC_BACKEND=x11 chooses one of the two.\n"
                                 "\n"
                                 "  --help     print this help and exit\n"
                                 "  --version  print the version and exit\n"}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

// An answer that cannot be written is a failure, not a success.
TEST(Answer, UnwrittenIsAFailure) {
  for (const char* arguments : {"--help", "--version"}) {
    const Outcome outcome = RunProgram("env -u DISPLAY", arguments, ">/dev/full 2>&1");
    ASSERT_TRUE(WIFEXITED(outcome.status)) << arguments;
    EXPECT_EQ(WEXITSTATUS(outcome.status), 1) << arguments;
  }
}

// The X server ends under the running program: it must notice, say so and exit.
TEST(DisplayGoesAway, EndsWithAMessage) {
  char pattern[] = "/tmp/deskcalc-gone-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  auto server = std::make_unique<XServer>(dir);
  CalculatorApp app(*server, DESKCALC_BINARY);
  server.reset();
  const auto status = app.Process().WaitExit(kWaitLimit);
  ASSERT_TRUE(status.has_value()) << "still running " << kWaitLimit.count() << " ms after the display went away";
  EXPECT_TRUE(WIFEXITED(*status)) << DescribeStatus(*status);
  EXPECT_EQ(WEXITSTATUS(*status), 1);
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
