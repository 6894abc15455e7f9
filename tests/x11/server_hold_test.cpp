// While the program holds the X server at start-up every other client stands
// still, the window manager included: the hold must wait for no reply from the
// server. The program's start is traced with xtrace between it and the test's X
// server, and no request made inside the hold may have a reply.

#include "tests/x11/calculator_test.h"

#include "tests/x11/request_trace.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace deskcalc::x11test {
namespace {

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

class ServerHold : public CalculatorTest, public ::testing::WithParamInterface<Desktop> {};

TEST_P(ServerHold, WaitsForNoReply) {
  StartServer(GetParam());
  const std::string trace = Server().LogDir() + "/start.trace";
  {
    Child traced(ChildOptions{.argv = TracedCommand(Server().Name(), trace, Binary()),
                              .environment = {},
                              .log_path = Server().LogDir() + "/xtrace.log"});
    const bool released = WaitUntil(kWaitLimit, [&] {
      std::ifstream in(trace);
      std::stringstream text;
      text << in.rdbuf();
      return Contains(text.str(), "UngrabServer");
    });
    ASSERT_TRUE(released) << "the traced program never released the server";
  }

  // The requests made while held, by sequence number.
  std::map<unsigned, std::string> held;
  int holds = 0;
  int replies_before = 0;
  bool holding = false;
  bool released = false;
  std::vector<std::string> waited;
  for (const TraceLine& line : ReadTrace(trace)) {
    if (line.from_client && Contains(line.text, "): GrabServer")) {
      ++holds;
      holding = true;
    } else if (line.from_client && Contains(line.text, "): UngrabServer")) {
      holding = false;
      released = true;
    } else if (line.from_client && holding) {
      held[line.sequence] = line.text.substr(0, 120);
    } else if (!line.from_client && Contains(line.text, "Reply to")) {
      if (held.contains(line.sequence)) waited.push_back(held[line.sequence]);
      if (holds == 0) ++replies_before;
    }
  }
  EXPECT_EQ(holds, 1) << "the program should hold the server once";
  EXPECT_TRUE(released);
  // The trace is read right: the start-up before the hold has its replies.
  EXPECT_GT(replies_before, 0) << "no reply seen in " << trace;
  EXPECT_FALSE(held.empty()) << "nothing done while held";
  std::string list;
  for (const std::string& request : waited) list += "\n  " + request;
  EXPECT_TRUE(waited.empty()) << "requests made while the server was held waited for a reply:" << list;
}

INSTANTIATE_TEST_SUITE_P(X, ServerHold, ::testing::Values(Desktop::NoManager, Desktop::Openbox),
                         [](const auto& info) {
                           return std::string(info.param == Desktop::Openbox ? "Openbox" : "NoWindowManager");
                         });

}  // namespace
}  // namespace deskcalc::x11test
