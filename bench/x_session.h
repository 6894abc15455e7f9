// A private X server (Xvfb on a display it picks itself) with openbox managing
// it, for the length of one benchmark run. Ends both when it goes.
#pragma once

#include <sys/types.h>

#include <string>

namespace deskcalc::bench {

class XSession final {
 public:
  // Starts Xvfb and openbox, and returns once openbox manages the screen.
  // `log_dir` receives their output. Throws std::runtime_error on failure.
  explicit XSession(const std::string& log_dir);
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  const std::string& DisplayName() const { return display_name_; }

 private:
  void StartServer(const std::string& log_dir);
  void StartWindowManager(const std::string& log_dir);

  std::string display_name_;
  pid_t server_ = -1;
  pid_t window_manager_ = -1;
};

}  // namespace deskcalc::bench
