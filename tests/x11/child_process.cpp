#include "tests/x11/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace deskcalc::x11test {
namespace {

// Everything the child needs, made before it exists: between vfork and exec it
// shares the starter's memory and may only make system calls.
struct Plan {
  std::vector<std::string> environment;  // ours, with the options' entries set on top
  std::vector<char*> argv;
  std::vector<char*> envp;
  const char* log_path = nullptr;
  int keep_fd = -1;
  bool own_group = true;
  pid_t parent = -1;
};

std::vector<std::string> EnvironmentWith(Inherited inherited,
                                         const std::vector<std::pair<std::string, std::string>>& overrides) {
  std::vector<std::string> environment;
  char* const none[] = {nullptr};
  char* const* from = none;
  switch (inherited) {
    case Inherited::Ours: from = environ; break;
    case Inherited::Nothing: break;
  }
  for (char* const* entry = from; *entry != nullptr; ++entry) {
    const std::string_view text = *entry;
    bool replaced = false;
    for (const auto& [name, value] : overrides) {
      replaced = replaced || (text.starts_with(name) && text.size() > name.size() && text[name.size()] == '=');
    }
    if (!replaced) environment.emplace_back(text);
  }
  for (const auto& [name, value] : overrides) environment.push_back(name + "=" + value);
  return environment;
}

std::vector<char*> Pointers(const std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// Closes every descriptor above stderr but `keep`.
void CloseAllBut(int keep) {
  if (keep > STDERR_FILENO) {
    if (keep > STDERR_FILENO + 1) close_range(STDERR_FILENO + 1, static_cast<unsigned>(keep - 1), 0);
    close_range(static_cast<unsigned>(keep + 1), ~0U, 0);
  } else {
    close_range(STDERR_FILENO + 1, ~0U, 0);
  }
}

// In the child, before exec: system calls only, then exec or _exit.
[[noreturn]] void BecomeChild(const Plan& plan) {
  if (plan.own_group) setpgid(0, 0);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != plan.parent) _exit(127);  // the starter died before the line above
  const int log = open(plan.log_path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  const int null = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (log < 0 || null < 0) _exit(127);
  dup2(null, STDIN_FILENO);
  dup2(log, STDOUT_FILENO);
  dup2(log, STDERR_FILENO);
  CloseAllBut(plan.keep_fd);
  execvpe(plan.argv[0], plan.argv.data(), plan.envp.data());
  _exit(127);
}

// vfork suspends us until the child has called exec (or ended), so the child is in
// its group and has its descriptors when this returns.
pid_t Start(const Plan& plan) {
  const pid_t pid = vfork();
  if (pid == 0) BecomeChild(plan);
  return pid;
}

}  // namespace

Child::Child(const ChildOptions& options) : group_(options.group) {
  if (options.argv.empty()) throw std::runtime_error("no program to start");
  Plan plan;
  plan.environment = EnvironmentWith(options.inherited, options.environment);
  plan.argv = Pointers(options.argv);
  plan.envp = Pointers(plan.environment);
  plan.log_path = options.log_path.c_str();
  plan.keep_fd = options.keep_fd;
  plan.own_group = options.group == ProcessGroup::Own;
  plan.parent = getpid();
  pid_ = Start(plan);
  if (pid_ < 0) throw std::runtime_error(std::string("vfork: ") + std::strerror(errno));
}

Child::~Child() { Stop(); }

std::optional<int> Child::WaitExit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!status_ && pid_ > 0) {
    int status = 0;
    const pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
      status_ = status;
      break;
    }
    if (r < 0 && errno != EINTR) {
      status_ = -1;  // not ours any more; treat as gone
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return status_;
}

void Child::Stop() {
  if (pid_ <= 0 || stopped_) return;
  stopped_ = true;
  const bool own_group = group_ == ProcessGroup::Own;
  // A group of its own is addressed as -pid; in the starter's group, only the child.
  const pid_t target = own_group ? -pid_ : pid_;
  if (!status_) {
    kill(target, SIGTERM);
    if (!WaitExit(std::chrono::seconds(2))) {
      kill(target, SIGKILL);
      WaitExit(std::chrono::seconds(2));
    }
  }
  if (own_group) kill(-pid_, SIGKILL);  // whatever else the group started
}

void Child::Kill() {
  if (pid_ <= 0 || stopped_) return;
  stopped_ = true;
  kill(group_ == ProcessGroup::Own ? -pid_ : pid_, SIGKILL);
  WaitExit(std::chrono::seconds(2));
}

std::string DescribeStatus(int status) {
  if (status == -1) return "lost";
  if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  return "status " + std::to_string(status);
}

}  // namespace deskcalc::x11test
