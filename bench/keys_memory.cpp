// The key driver's peak memory against the length of one line of digit keys.
// The output of n digit keys grows with n squared; written key by key, it costs
// no memory, so the peak should stay near the driver's own size plus the line.
// Usage: keys_memory DRIVER [keys per line]...   (default 1000 10000 30000 100000)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Run {
  long peak_kib = -1;
  double seconds = 0;
  bool ok = false;
};

// One line of n digit keys in a file, for the driver's standard input.
std::string WriteInput(long keys) {
  char path[] = "/tmp/deskcalc-keys-memory-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) {
    std::perror("mkstemp");
    std::exit(1);
  }
  std::string line;
  line.reserve(static_cast<std::size_t>(keys) * 2 + 1);
  for (long i = 0; i < keys; ++i) {
    line += static_cast<char>('1' + i % 9);
    line += ' ';
  }
  line += '\n';
  if (write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
    std::perror("write");
    std::exit(1);
  }
  close(fd);
  return path;
}

// Runs the driver on the input with its output thrown away; the peak is the child's.
Run Measure(const char* driver, const std::string& input) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    const int in = open(input.c_str(), O_RDONLY);
    const int out = open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0) {
      _exit(127);
    }
    execl(driver, driver, static_cast<char*>(nullptr));
    _exit(127);
  }
  Run run;
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) {
    return run;
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peak_kib = usage.ru_maxrss;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s DRIVER [keys per line]...\n", argv[0]);
    return 2;
  }
  std::vector<long> lengths;
  for (int i = 2; i < argc; ++i) {
    lengths.push_back(std::atol(argv[i]));
  }
  if (lengths.empty()) {
    lengths = {1000, 10000, 30000, 100000};
  }
  std::printf("| digit keys in the line | output, MB | peak RSS, KiB | seconds |\n|---|---|---|---|\n");
  for (const long keys : lengths) {
    const std::string input = WriteInput(keys);
    const Run run = Measure(argv[1], input);
    unlink(input.c_str());
    // Key k writes k digits and the point twice, a "|" and a TAB.
    const double megabytes = static_cast<double>(keys) * static_cast<double>(keys + 5) / 1e6;
    std::printf("| %ld | %.0f | %ld | %.2f |%s\n", keys, megabytes, run.peak_kib, run.seconds,
                run.ok ? "" : " (failed)");
  }
  return 0;
}
