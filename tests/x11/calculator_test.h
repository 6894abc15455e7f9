// The fixture of the X server tests: a private X server (with or without a window
// manager) and the calculator started on it, both ended after the test whatever
// happened; their logs are kept and named when the test fails.
#pragma once

#include "tests/x11/xlib.h"  // before GoogleTest, whose None and Bool Xlib would rename

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tests/x11/calculator_app.h"
#include "tests/x11/readout_match.h"
#include "tests/x11/x_server.h"

namespace deskcalc::x11test {

class CalculatorTest : public ::testing::Test {
 protected:
  // Starts the server and the calculator; fails the test when either does not come up.
  void Start(WindowManager wm) {
    StartServer(wm);
    Launch();
  }
  // The same in two steps, for a test that prepares the server in between.
  void StartServer(WindowManager wm, ScreenSize screen = {}) {
    log_dir_ = MakeLogDir();
    server_ = std::make_unique<XServer>(wm, log_dir_, screen);
  }
  // `scale` is the display scale the program should find, for where its keys lie.
  void Launch(int scale = 1) { app_ = std::make_unique<CalculatorApp>(*server_, Binary(), scale); }

  void TearDown() override {
    app_.reset();
    server_.reset();
    if (log_dir_.empty()) return;
    if (HasFailure()) {
      std::cerr << "logs of the failed test: " << log_dir_ << "\n" << Slurp(log_dir_ + "/deskcalc.log");
    } else {
      std::filesystem::remove_all(log_dir_);
    }
  }

  CalculatorApp& app() { return *app_; }
  XServer& server() { return *server_; }
  Display* display() { return server_->display(); }

  // Waits until the readout shows `caption`; the readout's last picture when it does not.
  ::testing::AssertionResult ReadoutShows(std::string_view caption) {
    Image box;
    if (WaitUntil(kWaitLimit, [&] {
          box = app().Readout();
          return ShowsCaption(box, caption, app().scale());
        })) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the readout does not show \"" << caption << "\"; it shows\n"
                                         << Art(box) << "where \"" << caption << "\" is\n"
                                         << CaptionArt(caption);
  }

  // Waits a moment and checks the program is still running with its window up.
  ::testing::AssertionResult StillRunning() {
    if (app().Ended(kQuietTime)) {
      return ::testing::AssertionFailure() << "the program ended ("
                                           << DescribeStatus(*app().process().WaitExit({})) << ")";
    }
    if (!Viewable(display(), app().client())) return ::testing::AssertionFailure() << "its window is gone";
    return ::testing::AssertionSuccess();
  }

  // Waits for the program to end, and checks it ended by itself rather than by a crash.
  ::testing::AssertionResult EndsCleanly() {
    const auto status = app().process().WaitExit(kWaitLimit);
    if (!status) return ::testing::AssertionFailure() << "still running after " << kWaitLimit.count() << " ms";
    if (!WIFEXITED(*status)) return ::testing::AssertionFailure() << "it died: " << DescribeStatus(*status);
    return ::testing::AssertionSuccess();
  }

  // The program built with the tests, or the one DESKCALC_BINARY names (an installed copy).
  static std::string Binary() {
    const char* named = std::getenv("DESKCALC_BINARY");
    return named != nullptr && *named != '\0' ? named : DESKCALC_BINARY;
  }

 private:

  static std::string MakeLogDir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/deskcalc-x11-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a log folder");
    return pattern;
  }

  static std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string log_dir_;
  std::unique_ptr<XServer> server_;
  std::unique_ptr<CalculatorApp> app_;
};

}  // namespace deskcalc::x11test
