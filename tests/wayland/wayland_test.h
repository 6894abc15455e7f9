// The fixture of the Wayland tests: a folder of the test's own for the compositor's
// home and every log, kept and named when the test fails, and the program under test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "tests/wayland/calculator_on_wayland.h"
#include "tests/wayland/compositor_session.h"

namespace deskcalc::waylandtest {

class WaylandTest : public testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/deskcalc-wayland.XXXXXX";
    if (mkdtemp(folder) == nullptr) GTEST_FAIL() << "cannot make a folder for the test";
    log_dir_ = folder;
  }

  void TearDown() override {
    app_.reset();
    session_.reset();
    if (HasFailure()) {
      std::cerr << "logs of the failed test: " << log_dir_ << "\n"
                << Slurp(log_dir_ + "/deskcalc.log") << Slurp(log_dir_ + "/compositor.log").substr(0, 4000);
    } else {
      std::filesystem::remove_all(log_dir_);
    }
  }

  // The program built with the tests, or the one DESKCALC_BINARY names (an installed copy).
  static std::string Binary() {
    const char* named = std::getenv("DESKCALC_BINARY");
    return named != nullptr && *named != '\0' ? named : DESKCALC_BINARY;
  }

  CompositorSession& Start(Compositor compositor, int scale, int fraction = 0) {
    session_ = std::make_unique<CompositorSession>(compositor, log_dir_, scale, fraction);
    return *session_;
  }
  CalculatorOnWayland& Launch(const Environment& more = {}, std::vector<std::string> wrapper = {}) {
    wrapper.push_back(Binary());
    app_ = std::make_unique<CalculatorOnWayland>(*session_, wrapper, more);
    return *app_;
  }

  static std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string log_dir_;
  std::unique_ptr<CompositorSession> session_;
  std::unique_ptr<CalculatorOnWayland> app_;
};

}  // namespace deskcalc::waylandtest
