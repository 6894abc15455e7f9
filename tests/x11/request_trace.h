// The requests a program sends its X server, as xtrace logs them when it stands
// between the two: the command that starts a program so traced, and the log read
// back line by line. Reading only: nothing here judges what the program sent.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace deskcalc::x11test {

// One line of xtrace's log: "000:<:003f:  4: Request(36): GrabServer", where "<"
// is a request with its sequence number and ">" anything from the server.
struct TraceLine {
  bool from_client = false;
  unsigned sequence = 0;
  std::string text;  // what follows the sequence number: the length in bytes, ":", the message
};

// The lines of the log at `path` that carry a sequence number, in order.
std::vector<TraceLine> ReadTrace(const std::string& path);

// A display number for xtrace's stand-in server that no Xvfb of the tests takes
// (they count up from 0) and that differs for each of the tests' servers.
std::string StandInDisplay(const std::string& server_name);

// The command that runs `program` on the server `server_name` through xtrace,
// its log written to `trace_path` line by line. Lists in the log are cut after a
// few items, so that a large property read costs the log one line.
std::vector<std::string> TracedCommand(const std::string& server_name, const std::string& trace_path,
                                       const std::string& program);

// The requests in `lines` whose text holds `request` ("GetProperty") and, when
// not empty, `detail` too ("RESOURCE_MANAGER").
int CountRequests(const std::vector<TraceLine>& lines, std::string_view request, std::string_view detail = {});

// The bytes of the server's replies to those requests, all told.
std::size_t ReplyBytes(const std::vector<TraceLine>& lines, std::string_view request, std::string_view detail = {});

}  // namespace deskcalc::x11test
