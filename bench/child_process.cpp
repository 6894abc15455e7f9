/*
 * Starts child processes with posix_spawnp and ends them with signals and waitpid. EnvironmentWith
 * builds the list that a caller can put in SpawnOptions, and the pid from Spawn then goes to
 * Running and Stop. Both of those reap the child, so its exit status is gone after either has seen
 * it end. Stop's own_group must match the option the child was started with.
 */
#include "bench/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace deskcalc::bench {
namespace {

// The result borrows the strings' storage, so texts must outlive it unchanged. The closing nullptr
// is how exec finds the end of the list.
std::vector<char*> Pointers(const std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

pid_t Spawn(const SpawnOptions& options) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, options.output_path.c_str(),
                                   O_WRONLY | O_CREAT | O_APPEND, 0644);
  // Must follow the open of stdout: file actions run in the order added, and this one copies
  // whatever stdout is by then.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  // dup2 onto itself clears close-on-exec for this one descriptor.
  if (options.keep_fd >= 0) posix_spawn_file_actions_adddup2(&actions, options.keep_fd, options.keep_fd);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Group 0 means a new group numbered with the child's own pid, which is why Stop can signal it
  // as -pid.
  posix_spawnattr_setpgroup(&attributes, 0);
  // The child would otherwise inherit the signals this thread has blocked.
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  const short group_flag = options.own_group ? POSIX_SPAWN_SETPGROUP : 0;
  posix_spawnattr_setflags(&attributes, static_cast<short>(group_flag | POSIX_SPAWN_SETSIGMASK));

  std::vector<char*> argv = Pointers(options.argv);
  std::vector<char*> envp = Pointers(options.environment);
  pid_t pid = -1;
  const int error = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) {
    throw std::runtime_error("cannot start " + options.argv[0] + ": " + std::strerror(error));
  }
  return pid;
}

bool Running(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, WNOHANG) == 0;
}

void Stop(pid_t pid, bool own_group) {
  // kill gives zero and negative pids a wider meaning: 0 is the caller's own group.
  if (pid <= 0) return;
  if (own_group) kill(-pid, SIGTERM);
  kill(pid, SIGTERM);
  // Polls for about 2 s (200 times 10 ms) before SIGKILL.
  for (int i = 0; i < 200; ++i) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid || done < 0) {
      if (own_group) kill(-pid, SIGKILL);  // leftovers of its group, if any
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (own_group) kill(-pid, SIGKILL);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
}

std::vector<std::string> EnvironmentWith(
    const std::vector<std::pair<std::string, std::string>>& overrides) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    bool replaced = false;
    for (const auto& [name, value] : overrides) {
      // The "=" keeps an override of PATH from also removing an entry such as PATHEXT=x.
      if (text.starts_with(name + "=")) replaced = true;
    }
    if (!replaced) environment.push_back(text);
  }
  for (const auto& [name, value] : overrides) environment.push_back(name + "=" + value);
  return environment;
}

}  // namespace deskcalc::bench
