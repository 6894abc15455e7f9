// `make desktops`: the desktop checks under every desktop, the large ones too
// (mutter on X and as a Wayland compositor, kwin) and the tiling ones. Besides GoogleTest's report it
// writes one line per check to the file named by --results=PATH: the check, the
// desktop, and the outcome with a short note, separated by tabs.
#include "tests/x11/desktop_checks.h"

#include <fstream>
#include <memory>
#include <string>
#include <string_view>

namespace deskcalc::x11test {
namespace {

constexpr Desktop kEveryDesktop[] = {
    Desktop::NoManager, Desktop::Openbox,  Desktop::IceWm,   Desktop::Xfwm4,     Desktop::I3,
    Desktop::Fluxbox,   Desktop::Dwm,      Desktop::Bspwm,   Desktop::Xmonad,    Desktop::Spectrwm,
    Desktop::Awesome,   Desktop::Fvwm3,    Desktop::MutterX11, Desktop::KwinX11, Desktop::MutterWayland,
    Desktop::Ctwm};

INSTANTIATE_TEST_SUITE_P(Every, OnDesktop, ::testing::ValuesIn(kEveryDesktop), DesktopName);
INSTANTIATE_TEST_SUITE_P(Every, SizeRequest, ::testing::ValuesIn(kEveryDesktop), DesktopName);
INSTANTIATE_TEST_SUITE_P(Every, MovedByTheDesktop, ::testing::ValuesIn(kEveryDesktop), DesktopName);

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
