// Starts the programs a test or the benchmark needs (X server, window manager, the
// calculator), each dying with the process that started it, and ends them. Process
// handling only: nothing here talks to X.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace deskcalc::x11test {

// Which process group a child runs in.
enum class ProcessGroup {
  Own,     // a group of its own: Stop ends the helpers it started with it
  Callers, // the starter's group: Ctrl+C on the terminal ends the child with the starter
};

// What a child's environment starts from, before its options' entries.
enum class Inherited {
  Ours,     // the starter's whole environment
  Nothing,  // none of it: the child sees only what its options name
};

struct ChildOptions {
  std::vector<std::string> argv;  // argv[0] is looked up in PATH when it has no '/'
  std::vector<std::pair<std::string, std::string>> environment;  // set on top of `inherited`
  std::string log_path = "/dev/null";  // stdout and stderr are appended here
  int keep_fd = -1;                    // a descriptor the child keeps open, or -1
  ProcessGroup group = ProcessGroup::Own;
  Inherited inherited = Inherited::Ours;
};

// One started program. Ending the starter (even by a crash or a timeout kill) ends
// it: the destructor stops it, and the kernel kills it when the starter dies.
// Starting costs about what posix_spawn does (the starter's memory is not copied),
// so a start-up timed from just before it holds little of the starter's own work.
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

  // Terminates it (its whole group when it has its own), and kills it when it lingers.
  void Stop();
  // Kills it at once (its whole group when it has its own), as a crash would end
  // it: it cleans nothing up. Returns once it has ended.
  void Kill();

 private:
  pid_t pid_ = -1;
  ProcessGroup group_ = ProcessGroup::Own;
  std::optional<int> status_;
  bool stopped_ = false;
};

// A wait status in words, for failure messages: "exit 0", "signal 11".
std::string DescribeStatus(int status);

}  // namespace deskcalc::x11test
