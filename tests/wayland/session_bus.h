// A D-Bus connection of the test's own to one bus by its address (a compositor's
// session bus): method calls with their arguments and reply, a unix file
// descriptor among them where the call takes one, each call bounded by the
// connection's timeout. No signals, no objects of its own: a caller only.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

struct DBusConnection;
struct DBusPendingCall;

namespace deskcalc::waylandtest {

// A descriptor passed with a call: the call sends a copy, the caller keeps its own.
struct UnixFd {
  int fd;
};

// The argument types the tests' calls take: s, i, u, b, h, and a{sv} of booleans.
using BusOptions = std::map<std::string, bool>;
using BusArgument = std::variant<std::string, std::int32_t, std::uint32_t, bool, UnixFd, BusOptions>;

// A reply's a{sv} entries by their values' kinds: whole numbers (booleans as 0 and
// 1), doubles, strings; entries of other kinds are left out.
struct BusReply {
  std::map<std::string, std::int64_t> numbers;
  std::map<std::string, double> reals;
  std::map<std::string, std::string> strings;
};

struct BusMethod {
  std::string destination;  // a bus name: "org.kde.KWin"
  std::string path;         // "/org/kde/KWin/ScreenShot2"
  std::string interface;
  std::string member;
};

class SessionBus final {
 public:
  // Connected and registered with the bus (its Hello) within `timeout`; throws
  // std::runtime_error with the address and the reason otherwise.
  SessionBus(const std::string& address, std::chrono::milliseconds timeout);
  ~SessionBus();
  SessionBus(const SessionBus&) = delete;
  SessionBus& operator=(const SessionBus&) = delete;

  // Calls `method` and waits at most the timeout for its reply, whose first
  // argument, an a{sv}, it returns (empty for a reply of other arguments). Throws
  // std::runtime_error naming the method and the bus's error or the timeout.
  BusReply Call(const BusMethod& method, const std::vector<BusArgument>& arguments);

  // The same, for a caller that has work of its own while the call runs (the
  // reading of a pipe it passed): the call is sent at once, its reply waited for by
  // Finish. One call at a time.
  void Begin(const BusMethod& method, const std::vector<BusArgument>& arguments);
  BusReply Finish();

 private:
  DBusConnection* connection_ = nullptr;
  std::chrono::milliseconds timeout_;
  DBusPendingCall* pending_ = nullptr;
  std::string pending_name_;  // "interface.member", for messages
};

}  // namespace deskcalc::waylandtest
