// A long session with the real program: 20,000 random key clicks with any button,
// some released off the key, every divide-by-zero message dismissed. The program
// must keep up, show what the key driver shows for the same keys, and use no more
// memory at the end than after its first thousand keys, give or take a little.
// DESKCALC_SOAK_KEYS sets another number of keys.

#include "tests/x11/calculator_test.h"

#include "tests/x11/xlib.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/key.h"

namespace deskcalc::x11test {
namespace {

constexpr int kDefaultKeys = 20'000;
constexpr int kWarmUpKeys = 1'000;
// The readout is compared with the driver's answer this often, and after the last key.
constexpr int kCheckEvery = 500;
// How much the program's own memory (RssAnon) may grow after the warm-up.
constexpr long kMemoryGrowthLimitKiB = 256;
// Now and then the clicks spell a division by zero, so messages come up throughout.
constexpr double kDivisionByZeroChance = 0.004;
constexpr double kReleaseOffChance = 0.1;

struct Click {
  std::size_t row = 0;       // the key's row in the layout table
  unsigned button = kLeft;
  bool release_off = false;  // released elsewhere: the key is still performed
  int off_x = 0;             // where, in window pixels
  int off_y = 0;
};

// What the driver says after one key.
struct Answer {
  std::string caption;
  bool message = false;
};

int KeyCount() {
  const char* text = std::getenv("DESKCALC_SOAK_KEYS");
  return text != nullptr && *text != '\0' ? std::atoi(text) : kDefaultKeys;
}

std::vector<Click> RandomClicks(int count, std::mt19937& random) {
  std::uniform_int_distribution<std::size_t> row(0, layout::kKeys.size() - 1);
  std::uniform_int_distribution<unsigned> button(kLeft, kRight);
  std::uniform_real_distribution<double> chance(0, 1);
  std::uniform_int_distribution<int> off_x(-20, kWholeWindow.w + 20);
  std::uniform_int_distribution<int> off_y(20, kWholeWindow.h + 20);  // below the title strip
  std::vector<Click> clicks;
  const auto add = [&](std::size_t r) {
    Click click{r, button(random), chance(random) < kReleaseOffChance, off_x(random), off_y(random)};
    clicks.push_back(click);
  };
  while (static_cast<int>(clicks.size()) < count) {
    // The first message comes within the warm-up, so its first showing counts there.
    if (clicks.size() == 10 || chance(random) < kDivisionByZeroChance) {
      for (const char* name : {"5", "/", "0", "="}) add(KeyRow(name));
    } else {
      add(row(random));
    }
  }
  clicks.resize(static_cast<std::size_t>(count));
  return clicks;
}

// Replays the clicks' keys through the key driver, as one sequence.
std::vector<Answer> DriverAnswers(const std::vector<Click>& clicks, const std::string& dir) {
  const std::string input = dir + "/soak-keys.txt";
  {
    std::ofstream out(input);
    for (std::size_t i = 0; i < clicks.size(); ++i) out << (i ? " " : "") << layout::kKeys.at(clicks[i].row).name;
    out << "\n";
  }
  const std::string command = std::string(DESKCALC_KEYS_BINARY) + " < " + input;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run the key driver");
  std::string output;
  char buffer[1 << 16];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  if (pclose(pipe) != 0) throw std::runtime_error("the key driver failed");

  std::vector<Answer> answers;
  std::istringstream fields(output);
  for (std::string field; std::getline(fields, field, '\t');) {
    if (!field.empty() && field.back() == '\n') field.pop_back();
    Answer answer;
    answer.message = !field.empty() && field.front() == '!';
    answer.caption = field.substr(answer.message ? 1 : 0, field.find('|') - (answer.message ? 1 : 0));
    answers.push_back(answer);
  }
  if (answers.size() != clicks.size()) throw std::runtime_error("the key driver gave no answer for every key");
  return answers;
}

// The program's anonymous memory (its heap and stacks), in KiB.
long AnonymousMemoryKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("RssAnon:", 0) == 0) return std::atol(line.c_str() + 8);
  }
  throw std::runtime_error("no RssAnon for the program");
}

class LongSession : public CalculatorTest {
 protected:
  // One click as fast as the server takes it: the program reads its events in order.
  void Perform(const Click& click) {
    Display* d = Connection();
    const Box place = App().Place();
    const auto rect = CalculatorApp::KeyRect(click.row);
    XTestFakeMotionEvent(d, DefaultScreen(d), place.x + rect.x + rect.w / 2, place.y + rect.y + rect.h / 2,
                         CurrentTime);
    XTestFakeButtonEvent(d, click.button, True, CurrentTime);
    if (click.release_off) {
      XTestFakeMotionEvent(d, DefaultScreen(d), place.x + click.off_x, place.y + click.off_y, CurrentTime);
    }
    XTestFakeButtonEvent(d, click.button, False, CurrentTime);
    XSync(d, False);
  }

  // Waits for the message the last key opened, and dismisses it with its button's key.
  ::testing::AssertionResult DismissMessage() {
    const Window message = App().WaitForMessage();
    if (message == kXNone) return ::testing::AssertionFailure() << "no divide-by-zero message came up";
    XSetInputFocus(Connection(), message, RevertToParent, CurrentTime);
    App().Xtest().Chord({XK_Return});
    if (!WaitUntil(kWaitLimit, [&] { return !Viewable(Connection(), message); })) {
      return ::testing::AssertionFailure() << "the message stays open";
    }
    return ::testing::AssertionSuccess();
  }
};

TEST_F(LongSession, KeepsUpAndAgreesWithTheDriverWithoutGrowing) {
  const unsigned seed = 20261220;
  std::mt19937 random(seed);
  const std::vector<Click> clicks = RandomClicks(KeyCount(), random);
  Start(Desktop::NoManager);
  const std::vector<Answer> answers = DriverAnswers(clicks, App().Server().LogDir());

  long warm_memory = -1;
  int messages = 0;
  for (std::size_t i = 0; i < clicks.size(); ++i) {
    Perform(clicks[i]);
    const std::size_t done = i + 1;
    if (answers[i].message) {
      ++messages;
      ASSERT_TRUE(DismissMessage()) << "after key " << done << " (seed " << seed << ")";
    }
    if (done % kCheckEvery == 0 || done == clicks.size() || static_cast<int>(done) == kWarmUpKeys) {
      ASSERT_TRUE(ReadoutShows(answers[i].caption)) << "after key " << done << " (seed " << seed << ")";
    }
    if (static_cast<int>(done) == kWarmUpKeys) warm_memory = AnonymousMemoryKiB(App().Process().Pid());
  }
  ASSERT_TRUE(StillRunning());
  std::printf("%zu keys, %d divide-by-zero messages dismissed\n", clicks.size(), messages);
  if (warm_memory >= 0) {
    const long end_memory = AnonymousMemoryKiB(App().Process().Pid());
    EXPECT_LE(end_memory - warm_memory, kMemoryGrowthLimitKiB)
        << "RssAnon " << warm_memory << " KiB after " << kWarmUpKeys << " keys, " << end_memory << " KiB after "
        << clicks.size();
    std::printf("RssAnon %ld KiB after %d keys, %ld KiB after %zu\n", warm_memory, kWarmUpKeys, end_memory,
                clicks.size());
  }
}

}  // namespace
}  // namespace deskcalc::x11test
