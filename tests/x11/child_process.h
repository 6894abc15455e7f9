// Starts the programs a test needs (X server, window manager, the calculator), each
// in a process group of its own that dies with the test, and ends them. Process
// handling only: nothing here talks to X.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace deskcalc::x11test {

struct ChildOptions {
  std::vector<std::string> argv;  // argv[0] is looked up in PATH when it has no '/'
  std::vector<std::pair<std::string, std::string>> environment;  // set on top of ours
  std::string log_path = "/dev/null";  // stdout and stderr are appended here
  int keep_fd = -1;                    // a descriptor the child keeps open, or -1
};

// One started program. Ending the test (even by a crash or a timeout kill) ends it:
// the destructor stops its group, and the kernel kills it when the test dies.
class Child final {
 public:
  explicit Child(const ChildOptions& options);  // throws std::runtime_error
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  [[nodiscard]] pid_t Pid() const { return pid_; }

  // Waits up to `timeout` for the program to end; its wait status once it has.
  std::optional<int> WaitExit(std::chrono::milliseconds timeout);
  bool Running() { return !WaitExit(std::chrono::milliseconds(0)).has_value(); }

  // Terminates its whole group, and kills it when it lingers.
  void Stop();

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
  bool stopped_ = false;
};

// A wait status in words, for failure messages: "exit 0", "signal 11".
std::string DescribeStatus(int status);

}  // namespace deskcalc::x11test
