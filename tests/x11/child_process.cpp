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
#include <thread>

namespace deskcalc::x11test {
namespace {

// In the forked child, before exec: only async-signal-safe calls, then exec or _exit.
[[noreturn]] void BecomeChild(const ChildOptions& options, pid_t parent, std::vector<char*>& argv) {
  setpgid(0, 0);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(127);  // the test died before the line above
  const int log = open(options.log_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  const int null = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (log < 0 || null < 0) _exit(127);
  dup2(null, STDIN_FILENO);
  dup2(log, STDOUT_FILENO);
  dup2(log, STDERR_FILENO);
  const long max_fd = sysconf(_SC_OPEN_MAX);
  for (int fd = STDERR_FILENO + 1; fd < max_fd && fd < 4096; ++fd) {
    if (fd != options.keep_fd) close(fd);
  }
  for (const auto& [name, value] : options.environment) setenv(name.c_str(), value.c_str(), 1);
  execvp(argv[0], argv.data());
  _exit(127);
}

}  // namespace

Child::Child(const ChildOptions& options) {
  if (options.argv.empty()) throw std::runtime_error("no program to start");
  std::vector<char*> argv;
  for (const auto& arg : options.argv) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  if (pid_ == 0) BecomeChild(options, parent, argv);
  setpgid(pid_, pid_);  // also here, so that Stop() finds the group at once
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
  if (!status_) {
    kill(-pid_, SIGTERM);
    if (!WaitExit(std::chrono::seconds(2))) {
      kill(-pid_, SIGKILL);
      WaitExit(std::chrono::seconds(2));
    }
  }
  kill(-pid_, SIGKILL);  // whatever else the group started
}

std::string DescribeStatus(int status) {
  if (status == -1) return "lost";
  if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  return "status " + std::to_string(status);
}

}  // namespace deskcalc::x11test
