// `make desktops`: the desktop checks under every desktop, the large ones too
// (mutter on X and as a Wayland compositor, kwin) and the tiling ones. Besides GoogleTest's report it
// writes one line per check to the file named by --results=PATH: the check, the
// desktop, and the outcome with a short note, separated by tabs. With --list it
// runs nothing and prints the desktops, one a line: the name, a tab, the Debian
// package of its manager.
#include "tests/x11/desktop_checks.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

namespace deskcalc::x11test {
namespace {

INSTANTIATE_TEST_SUITE_P(Every, OnDesktop, ::testing::ValuesIn(EveryDesktop()), DesktopName);
INSTANTIATE_TEST_SUITE_P(Every, SizeRequest, ::testing::ValuesIn(EveryDesktop()), DesktopName);
INSTANTIATE_TEST_SUITE_P(Every, MovedByTheDesktop, ::testing::ValuesIn(EveryDesktop()), DesktopName);

// The last line of a failure's message (the check's own words), tabs made spaces.
std::string LastLine(std::string_view text) {
  while (text.ends_with('\n')) text.remove_suffix(1);
  std::string line(text.substr(text.find_last_of('\n') + 1));
  for (char& c : line) c = c == '\t' ? ' ' : c;
  return line;
}

class ResultLines final : public ::testing::EmptyTestEventListener {
 public:
  explicit ResultLines(const std::string& path) : out_(path) {}

  void OnTestEnd(const ::testing::TestInfo& info) override {
    const std::string name = info.name();  // "Calculates/Fluxbox"
    const auto slash = name.find('/');
    const ::testing::TestResult& result = *info.result();
    std::string outcome = result.Skipped() ? "skipped" : result.Passed() ? "passed" : "failed";
    // What went wrong, or why it was skipped; else what the manager did.
    std::string note;
    for (int i = 0; i < result.total_part_count() && note.empty(); ++i) {
      const ::testing::TestPartResult& part = result.GetTestPartResult(i);
      if (part.failed() || part.skipped()) note = LastLine(part.message());
    }
    for (int i = 0; i < result.test_property_count() && note.empty(); ++i) {
      if (std::string_view(result.GetTestProperty(i).key()) == "manager") note = result.GetTestProperty(i).value();
    }
    out_ << name.substr(0, slash) << '\t' << name.substr(slash + 1) << '\t' << outcome << '\t' << note << '\n'
         << std::flush;
  }

 private:
  std::ofstream out_;
};

}  // namespace
}  // namespace deskcalc::x11test

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--list") {
      for (const auto desktop : deskcalc::x11test::EveryDesktop()) {
        const auto& traits = deskcalc::x11test::TraitsOf(desktop);
        std::cout << traits.name << '\t' << traits.package << '\n';
      }
      return 0;
    }
  }
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with("--results=")) {
      ::testing::UnitTest::GetInstance()->listeners().Append(
          new deskcalc::x11test::ResultLines(std::string(arg.substr(10))));
    }
  }
  return RUN_ALL_TESTS();
}
