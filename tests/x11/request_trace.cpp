/*
 * Turns an xtrace log into parsed lines, then tallies chosen requests and the bytes of their
 * replies. Both tallies share one test for a request, and replies are tied to requests by sequence
 * number, so the lines must stay in log order. Nothing is kept between calls: each ReadTrace reads
 * the file from its start, and one that cannot be opened gives no lines.
 */
#include "tests/x11/request_trace.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

namespace deskcalc::x11test {

std::vector<TraceLine> ReadTrace(const std::string& path) {
  std::vector<TraceLine> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    // Connection, direction, sequence number, then the rest.
    const auto first = line.find(':');
    // In "000:<:003f:  4: ..." `first` is 3, the direction stands at 4 and the hexadecimal
    // sequence number starts at 6; the length check comes before the indexing.
    if (first == std::string::npos || line.size() < first + 8 || line[first + 2] != ':') continue;
    const char direction = line[first + 1];
    const auto third = line.find(':', first + 3);
    if ((direction != '<' && direction != '>') || third == std::string::npos) continue;
    TraceLine parsed{direction == '<', 0, line.substr(third + 1)};
    try {
      parsed.sequence = static_cast<unsigned>(std::stoul(line.substr(first + 3, third - first - 3), nullptr, 16));
    } catch (const std::exception&) {
      continue;  // the connection's set-up carries no sequence number
    }
    lines.push_back(parsed);
  }
  return lines;
}

std::string StandInDisplay(const std::string& server_name) {
  // ":3" gives 4003, or 5003 if that socket exists; steps of 1000 keep the last three digits, so
  // servers numbered below 1000 never share a result.
  int number = 4000 + std::stoi(server_name.substr(1));
  while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number))) number += 1000;
  return ":" + std::to_string(number);
}

std::vector<std::string> TracedCommand(const std::string& server_name, const std::string& trace_path,
                                       const std::string& program) {
  return {"xtrace", "-n", "-m", "4", "-d", server_name, "-D", StandInDisplay(server_name), "-o", trace_path,
          "--", program};
}

namespace {

bool IsRequest(const TraceLine& line, std::string_view request, std::string_view detail) {
  // The closing space keeps a name from matching a longer one that begins with it.
  const std::string named = "): " + std::string(request) + " ";
  return line.from_client && line.text.find(named) != std::string::npos &&
         (detail.empty() || line.text.find(detail) != std::string::npos);
}

}  // namespace

int CountRequests(const std::vector<TraceLine>& lines, std::string_view request, std::string_view detail) {
  int count = 0;
  for (const TraceLine& line : lines) count += IsRequest(line, request, detail) ? 1 : 0;
  return count;
}

std::size_t ReplyBytes(const std::vector<TraceLine>& lines, std::string_view request, std::string_view detail) {
  const std::string reply = "Reply to " + std::string(request) + ":";
  std::set<unsigned> asked;
  std::size_t bytes = 0;
  for (const TraceLine& line : lines) {
    if (IsRequest(line, request, detail)) {
      asked.insert(line.sequence);
    } else if (!line.from_client && asked.contains(line.sequence) && line.text.find(reply) != std::string::npos) {
      try {
        // The text starts with the length, and stoul stops at the colon after it.
        bytes += std::stoul(line.text);
      } catch (const std::exception&) {
        // a line without its length counts nothing
      }
    }
  }
  return bytes;
}

}  // namespace deskcalc::x11test
