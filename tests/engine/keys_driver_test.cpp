// The deskcalc-keys program, run as a user runs it: lines in, readouts out.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <set>
#include <string>

namespace {

struct DriverRun {
  std::string out;
  std::string err;
  int status = -1;
};

std::string Slurp(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Runs the driver with the given standard input and arguments (written for the shell).
DriverRun RunDriver(const std::string& input, const std::string& arguments = "") {
  char folder[] = "/tmp/deskcalc-keys-test-XXXXXX";
  EXPECT_NE(mkdtemp(folder), nullptr);
  const std::string in = std::string(folder) + "/in";
  const std::string err = std::string(folder) + "/err";
  std::ofstream(in) << input;
  const std::string command =
      std::string("'") + DESKCALC_KEYS_PROGRAM + "' " + arguments + " < '" + in + "' 2> '" + err + "'";
  DriverRun run;
  FILE* pipe = popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr);
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    run.out.append(buffer, n);
  }
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = Slurp(err);
  std::remove(in.c_str());
  std::remove(err.c_str());
  rmdir(folder);
  return run;
}

TEST(KeysDriver, PrintsCaptionAndEntryAfterEveryKey) {
  const DriverRun run = RunDriver(
      "7 + 2 =\n"
      "8 / 0 =\n"
      "\n"
      "  1\t+  2 . 5 =  \n"
      "5 C 3\n"
      "1 / 3 = X 3 =\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "7.|7.\t7|7\t2.|2.\t9|9\n"
            "8.|8.\t8|8\t0.|0.\t!8|8\n"
            "\n"
            "1.|1.\t1|1\t2.|2.\t2.|2.\t2.5|2.5\t3.5|3.5\n"
            "5.|5.\t0.|0.\t3.|3.\n"
            "1.|1.\t1|1\t3.|3.\t0.333333333333|0.333333333333333\t"
            "0.333333333333|0.333333333333333\t3.|3.\t0.999999999999|0.999999999999999\n");
}

TEST(KeysDriver, EachLineStartsFresh) {
  const DriverRun run = RunDriver("5 +\n=\n");
  EXPECT_EQ(run.out, "5.|5.\t5|5\n0|0\n");
}

// Lines from a Windows editor end in CR LF; the CR is no part of the last key.
TEST(KeysDriver, ReadsCrLfLinesLikeLfLines) {
  struct Case {
    std::string input;
    std::string out;
  };
  for (const Case& c : {
           Case{"7 + 2 =\r\n", "7.|7.\t7|7\t2.|2.\t9|9\n"},
           Case{"1 / 0 =\r\n8 -\r\n", "1.|1.\t1|1\t0.|0.\t!1|1\n8.|8.\t8|8\n"},
           Case{"5\r\n\r\n3\r\n", "5.|5.\n\n3.|3.\n"},
           Case{"5 C\t\r\n3", "5.|5.\t0.|0.\n3.|3.\n"},
       }) {
    const DriverRun run = RunDriver(c.input);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.out) << "input with CR LF: " << testing::PrintToString(c.input);
  }
  const DriverRun bad = RunDriver("7 + 2 =\r\n5 + x\r\n");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("\"x\""), std::string::npos) << "the CR is not part of the name: " << bad.err;
}

// A long line's readouts are written whole, key after key, with nothing lost at
// the driver's buffer boundaries.
TEST(KeysDriver, WritesEveryReadoutOfALongLine) {
  constexpr int kKeys = 4000;  // about 16 MB of output
  std::string input;
  for (int i = 0; i < kKeys; ++i) {
    input += static_cast<char>('0' + (i * 7 + 1) % 10);
    input += ' ';
  }
  input += "+ =\n";
  const DriverRun run = RunDriver(input);
  ASSERT_EQ(run.status, 0) << run.err;
  std::string digits;
  std::size_t at = 0;
  for (int i = 0; i < kKeys; ++i) {
    digits += static_cast<char>('0' + (i * 7 + 1) % 10);
    const std::string field = digits + ".|" + digits + "." + (i + 1 < kKeys ? "\t" : "");
    ASSERT_EQ(run.out.compare(at, field.size(), field), 0) << "readout after key " << i + 1;
    at += field.size();
  }
  // Far beyond the range of a double: the operator keys show its first 14 characters.
  const std::string result = "\t" + digits.substr(0, 14) + "|" + digits;
  EXPECT_TRUE(run.out.substr(at) == result + result + "\n") << "the + and = keys";
}

TEST(KeysDriver, StopsAtAnUnknownKeyNamingItAndItsLine) {
  const DriverRun run = RunDriver("7 + 2 =\n5 + x 1\n3\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "7.|7.\t7|7\t2.|2.\t9|9\n") << "the lines before it are printed, not its own";
  EXPECT_NE(run.err.find("line 2"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("\"x\""), std::string::npos) << run.err;
}

// Scripts write their sequences from --names: every key there, each accepted.
TEST(KeysDriver, NamesEveryKeyOnceAndAcceptsEachName) {
  const DriverRun names = RunDriver("", "--names");
  ASSERT_EQ(names.status, 0) << names.err;
  std::multiset<std::string> listed;
  std::string line_of_all;
  std::istringstream lines(names.out);
  for (std::string name; std::getline(lines, name);) {
    listed.insert(name);
    line_of_all += name + " ";
  }
  const std::multiset<std::string> keys = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
                                           ".", "+", "-", "X", "/", "=", "C", "top="};
  EXPECT_EQ(listed, keys);
  const DriverRun run = RunDriver(line_of_all + "\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '|'), static_cast<long>(keys.size())) << run.out;
}

TEST(KeysDriver, RefusesOtherArguments) {
  for (const std::string arguments : {"--name", "--names extra", "-"}) {
    const DriverRun run = RunDriver("1\n", arguments);
    EXPECT_EQ(run.status, 2) << "arguments: " << arguments;
    EXPECT_NE(run.err.find("usage: deskcalc-keys"), std::string::npos) << "arguments: " << arguments;
    EXPECT_EQ(run.out, "") << "arguments: " << arguments;
  }
}

// The name in the message is the whole token, as it was read, with every byte
// that is no printable ASCII shown as an escape: a NUL in a key does not cut
// its name short, and no control byte reaches the terminal.
TEST(KeysDriver, NamesAnUnknownKeyWholeWithItsOddBytesEscaped) {
  struct Case {
    const char* what;
    std::string line;
    std::string named;  // between the quotes of the message
  };
  using namespace std::string_literals;
  for (const Case& c : {
           Case{"a NUL after a digit", "7\0 + 2 =\n"s, "7\\x00"},
           Case{"a NUL alone", "7 + \0 =\n"s, "\\x00"},
           Case{"a NUL inside", "1\0002 + 3\n"s, "1\\x002"},
           Case{"an escape byte", "7 \x1b[31m\n"s, "\\x1b[31m"},
           Case{"a byte beyond ASCII", "7 \xc3\xa9\n"s, "\\xc3\\xa9"},
           Case{"a DEL", "7 +\x7f\n"s, "+\\x7f"},
           Case{"a backslash", "7 \\0\n"s, "\\\\0"},
           Case{"a double quote", "7 \"+\n"s, "\\\"+"},
           Case{"a plain unknown name", "5 + x 1\n"s, "x"},
       }) {
    const DriverRun run = RunDriver(c.line);
    EXPECT_EQ(run.status, 2) << c.what;
    EXPECT_EQ(run.out, "") << c.what;
    EXPECT_EQ(run.err, "deskcalc-keys: line 1: unknown key \"" + c.named + "\"\n") << c.what;
  }
}

}  // namespace
