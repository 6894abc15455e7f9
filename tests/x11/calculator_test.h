// The fixture of the X server tests: a desktop (a private X server with or without
// a window manager) and the calculator started on it, both ended after the test whatever
// happened; their logs are kept and named when the test fails.
#pragma once

#include "tests/x11/xlib.h"  // before GoogleTest, whose None and Bool Xlib would rename

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iostream>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "tests/x11/calculator_app.h"
#include "tests/x11/desktop.h"
#include "tests/x11/readout_match.h"
#include "tests/x11/request_trace.h"
#include "tests/x11/window_manager_probe.h"
#include "tests/x11/x_server.h"

namespace deskcalc::x11test {

// How a failure names the desktop a case ran on.
inline void PrintTo(Desktop desktop, std::ostream* os) { *os << TraitsOf(desktop).name; }

// The message box's centre lies on the calculator's (to a pixel, for odd sizes).
inline ::testing::AssertionResult CentredOver(const Box& box, const Box& calculator) {
  const int dx = (2 * box.x + box.width) - (2 * calculator.x + calculator.width);
  const int dy = (2 * box.y + box.height) - (2 * calculator.y + calculator.height);
  if (dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the box at " << ToString(box) << " is not centred over the calculator at "
                                       << ToString(calculator);
}

class CalculatorTest : public ::testing::Test {
 protected:
  // Starts the desktop and the calculator; fails the test when either does not come up.
  void Start(Desktop desktop) {
    StartServer(desktop);
    Launch();
  }
  // The same in two steps, for a test that prepares the server in between. The
  // desktop's home is the test's folder of logs.
  void StartServer(Desktop desktop, ScreenSize screen = {}) {
    log_dir_ = MakeLogDir();
    desktop_ = std::make_unique<DesktopSession>(desktop, log_dir_, screen);
    managed_ = TraitsOf(desktop).managed;
  }
  // `scale` is the display scale the program should find, for where its keys lie.
  void Launch(int scale = 1) {
    app_ = std::make_unique<CalculatorApp>(Server(), Binary(), scale);
    Settle();
  }
  // The same through a shell that runs `setup` (limits, variables) and then becomes the program.
  void LaunchAfter(const std::string& setup) {
    const std::string script = log_dir_ + "/launch.sh";
    std::ofstream(script) << "#!/bin/sh\n" << setup << "\nexec '" << Binary() << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    app_ = std::make_unique<CalculatorApp>(Server(), script);
    Settle();
  }

  // The same with xtrace between the program and the server, logging every request
  // it makes to `trace` (see request_trace.h).
  void LaunchTraced(const std::string& trace, int scale = 1) {
    const std::string script = log_dir_ + "/traced.sh";
    std::ofstream out(script);
    out << "#!/bin/sh\nexec";
    for (const std::string& word : TracedCommand(Server().Name(), trace, Binary())) out << " '" << word << "'";
    out << "\n";
    out.close();
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    app_ = std::make_unique<CalculatorApp>(Server(), script, scale);
    Settle();
  }

  // The calculator first, then the desktop (its manager, its server), so nothing
  // writes into the logs' folder once it is read or removed.
  void TearDown() override {
    app_.reset();
    desktop_.reset();
    if (log_dir_.empty()) return;
    if (HasFailure()) {
      std::cerr << "logs of the failed test: " << log_dir_ << "\n" << Slurp(log_dir_ + "/deskcalc.log");
    } else {
      std::filesystem::remove_all(log_dir_);
    }
  }

  CalculatorApp& App() { return *app_; }

  // Waits until `condition` holds: checked again at each change the X server
  // reports once the calculator runs, else at short intervals.
  bool WaitUntil(std::chrono::milliseconds timeout, const std::function<bool()>& condition) {
    return app_ ? app_->WaitUntil(timeout, condition) : x11test::WaitUntil(timeout, condition);
  }
  XServer& Server() { return desktop_->Server(); }
  void KillManager() { desktop_->KillManager(); }
  Display* Connection() { return Server().Connection(); }

  // Waits until the readout shows `caption`; the readout's last picture when it does not.
  ::testing::AssertionResult ReadoutShows(std::string_view caption) {
    Image box;
    if (WaitUntil(kWaitLimit, [&] {
          box = App().Readout();
          return ShowsCaption(box, caption, App().Scale());
        })) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the readout does not show \"" << caption << "\"; it shows\n"
                                         << Art(box) << "where \"" << caption << "\" is\n"
                                         << CaptionArt(caption);
  }

  // Checks that the program, once it has handled every event sent so far, still
  // runs with its window up.
  ::testing::AssertionResult StillRunning() {
    const bool caught_up = App().CaughtUp();
    if (App().Ended(std::chrono::milliseconds(0))) {
      return ::testing::AssertionFailure() << "the program ended ("
                                           << DescribeStatus(*App().Process().WaitExit({})) << ")";
    }
    if (!Viewable(Connection(), App().Client())) return ::testing::AssertionFailure() << "its window is gone";
    if (!caught_up) {
      return ::testing::AssertionFailure() << "it did not redraw its face within " << kWaitLimit.count() << " ms";
    }
    return ::testing::AssertionSuccess();
  }

  // Checks that the window manager has handled every request sent so far, such as
  // a move the program handed on to it.
  ::testing::AssertionResult ManagerCaughtUp() {
    if (WindowManagerCaughtUp(Connection(), kWaitLimit)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the window manager did not answer within " << kWaitLimit.count()
                                         << " ms";
  }

  // Waits for the program to end, and checks it ended by itself rather than by a crash.
  ::testing::AssertionResult EndsCleanly() {
    const auto status = App().Process().WaitExit(kWaitLimit);
    if (!status) return ::testing::AssertionFailure() << "still running after " << kWaitLimit.count() << " ms";
    if (!WIFEXITED(*status)) return ::testing::AssertionFailure() << "it died: " << DescribeStatus(*status);
    return ::testing::AssertionSuccess();
  }

  // The program built with the tests, or the one DESKCALC_BINARY names (an installed copy).
  static std::string Binary() {
    const char* named = std::getenv("DESKCALC_BINARY");
    return named != nullptr && *named != '\0' ? named : DESKCALC_BINARY;
  }

  // True once the window manager, if one runs, has handled every request so far
  // and mapped a window after them (see WindowManagerMappedAfterAll).
  bool ManagerSettled() { return !managed_ || WindowManagerMappedAfterAll(Connection()); }

 private:
  // Once the calculator shows its face, a window manager may still be placing it
  // (i3 puts it off its place first, and the program asks again): the first click
  // waits until the manager has handled all so far and the program has answered.
  void Settle() {
    if (!managed_) return;
    if (!ManagerSettled()) throw std::runtime_error("the window manager maps no window");
    if (!app_->CaughtUp()) throw std::runtime_error("the calculator does not show its face again");
  }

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
  std::unique_ptr<DesktopSession> desktop_;
  bool managed_ = false;  // a window manager runs on it
  std::unique_ptr<CalculatorApp> app_;
};

}  // namespace deskcalc::x11test
