// Prints the GoogleTest filter of the X server tests run by `make test` only, for
// CMake to label them "desktops": it is built and run as the build is configured.
#include <iostream>

#include "tests/x11/desktop_list.h"

int main() {
  std::cout << deskcalc::x11test::FilterOf(deskcalc::x11test::TestRun::Test);
  return 0;
}
