// Reading the display's scale from the desktop's X resources, as the root
// windows' RESOURCE_MANAGER and SCREEN_RESOURCES texts hold them: the Xft.dpi
// setting found as Xft finds it and read as Xft reads it. Needs no X server.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "window/model/display_scale.h"
#include "window/model/xft_dpi.h"

namespace deskcalc {
namespace {

struct DpiCase {
  const char* name;
  std::string resources;
  double dpi;
};

// Each case's text, read alone.
void ExpectDpi(const std::vector<DpiCase>& cases) {
  for (const DpiCase& c : cases) {
    XftDpiScan scan;
    scan.Read(c.resources);
    EXPECT_DOUBLE_EQ(scan.Dpi(), c.dpi) << c.name << ": " << c.resources;
  }
}

TEST(DesktopSettings, XftDpiIsReadFromTheResourcesWithNinetySixWhenMissing) {
  EXPECT_DOUBLE_EQ(XftDpi(nullptr), 96);
  ExpectDpi({
      {"Empty", "", 96},
      {"Alone", "Xft.dpi:\t192\n", 192},
      {"AmongOthers", "Xcursor.size:\t24\nXft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 144},
      {"Wildcard", "*dpi: 288\n", 288},  // a wildcard setting covers Xft.dpi as well
      {"Fraction", "Xft.dpi: 120.5\n", 120.5},
      {"OtherProgram", "Xterm.dpi: 192\n", 96},
      {"NoLastNewline", "Xft.dpi: 120", 120},
      {"BlanksAround", "  Xft.dpi \t:  \t192\n", 192},
      {"EmptyValue", "Xft.dpi:\n", 96},
      {"NoColon", "Xft.dpi 192\n", 96},
      {"ThreeLevels", "Xft.dpi.x: 192\n", 96},
      {"AnyLast", "Xft.?: 192\n", 96},  // "?" never stands last
      {"NameCaseMatters", "Xft.DPI: 192\nxft.dpi: 192\n", 96},
  });
}

// strtod as Xft calls it: a sign, hexadecimal, an exponent, text after the number.
TEST(DesktopSettings, TheValueIsReadAsXftReadsIt) {
  ExpectDpi({
      {"Plus", "Xft.dpi: +192\n", 192},
      {"Hexadecimal", "Xft.dpi: 0x90\n", 144},
      {"Exponent", "Xft.dpi: 1.92e2\n", 192},
      {"Huge", "Xft.dpi: 1e308\n", 1e308},
      {"Negative", "Xft.dpi: -96\n", -96},
      {"Unit", "Xft.dpi: 192dpi\n", 192},
      {"Word", "Xft.dpi: large\n", 96},
      {"Octal", "Xft.dpi: \\061\\071\\062\n", 192},  // escaped bytes, undone first
      {"Continued", "Xft.dpi: 1\\\n92\n", 192},      // a backslash joins the next line
      {"EscapedBackslash", "Xft.dpi: 1\\\\\n92\n", 1},  // ... but not an escaped one
  });
}

// Xlib's order: a level named before one passed over by "*", a name ("Xft",
// "dpi") before a class ("Program", "Name") before "?", "." before "*", from the
// first level on; the later of two settings of one name. Each pair both ways round.
TEST(DesktopSettings, TheClosestSettingWinsWhateverItsPlace) {
  struct Pair {
    const char* name;
    const char* closer;
    const char* farther;
  } const pairs[] = {
      {"NamedOverPassedOver", "Xft.dpi: 144", "*dpi: 288"},
      {"TightOverLoose", "Xft.dpi: 144", "Xft*dpi: 288"},
      {"LeadingTightOverLoose", "Xft.dpi: 144", "*Xft.dpi: 288"},
      {"NameOverClassFirst", "Xft.dpi: 144", "Program.dpi: 288"},
      {"ClassOverAny", "Program.dpi: 144", "?.dpi: 288"},
      {"NameOverClassLast", "Xft.dpi: 144", "Xft.Name: 288"},
      {"AnyOverPassedOver", "?.dpi: 144", "*dpi: 288"},
      {"FirstLevelFirst", "Xft*Name: 144", "?.dpi: 288"},
  };
  for (const Pair& p : pairs) {
    ExpectDpi({{p.name, std::string(p.closer) + "\n" + p.farther + "\n", 144},
               {p.name, std::string(p.farther) + "\n" + p.closer + "\n", 144}});
  }
  ExpectDpi({
      {"SameNameLaterWins", "Xft.dpi: 144\nXft.dpi: 192\n", 192},
      {"LeadingDotIsTight", ".Xft.dpi: 144\nXft.dpi: 192\n", 192},
      {"BindingRunLoose", "Xft.*.dpi: 144\nXft.dpi: 192\n", 192},
      {"ClassDpiIsNotXfts", "Xft.Dpi: 192\n", 96},
      {"ClassesOnly", "Program.Name: 192\n", 192},
  });
}

// What another program may write there: no file is opened, nothing runs past a
// NUL, and a line of any length is read as far as a setting needs.
TEST(DesktopSettings, OnlyTheTextItselfIsRead) {
  const std::string long_junk(3 * XftDpiScan::kMostLineBytes, 'x');
  ExpectDpi({
      {"Include", "#include \"/dev/stdin\"\n", 96},
      {"IncludeThenSetting", "#include \"/nonexistent\"\nXft.dpi: 192\n", 192},
      {"Comment", "! Xft.dpi: 192\n", 96},
      {"DirectiveLookalike", "#Xft.dpi: 192\n", 96},
      {"UpToNul", std::string("Xft.dpi: 144\n\0Xft.dpi: 192\n", 27), 144},
      {"LongLineBefore", long_junk + "\nXft.dpi: 144\n", 144},
      {"LongSettingLine", "Xft.dpi: 192 " + long_junk + "\n", 192},
      {"LongContinuedLine", long_junk + "\\\nXft.dpi: 192\n", 96},  // one line, no setting
  });
}

// The screen's own settings are read after the display's, as merged over them.
TEST(DesktopSettings, ALaterTextGoesBeforeAnEarlierOneOfTheSameName) {
  struct TwoTexts {
    const char* name;
    const char* display;
    const char* screen;
    double dpi;
  } const cases[] = {
      {"ScreenOverDisplay", "Xft.dpi: 96\n", "Xft.dpi: 192\n", 192},
      {"DisplayAlone", "Xft.dpi: 144\n", "", 144},
      {"ScreenAlone", "", "Xft.dpi: 144\n", 144},
      {"CloserDisplaySetting", "Xft.dpi: 192\n", "*dpi: 96\n", 192},
      {"NoLineAcrossTexts", "Xft.dpi: 1\\", "\n92\n", 1},
  };
  for (const TwoTexts& c : cases) {
    XftDpiScan scan;
    scan.Read(c.display);
    scan.Read(c.screen);
    EXPECT_DOUBLE_EQ(scan.Dpi(), c.dpi) << c.name;
  }
}

TEST(DesktopSettings, AnUnreadableValueGivesScaleOne) {
  EXPECT_EQ(ScaleFromDpi(XftDpi("Xft.dpi: large\n"), 64), 1);
  EXPECT_EQ(ScaleFromDpi(XftDpi("Xft.dpi: 192\n"), 64), 2);
  EXPECT_EQ(ScaleFromDpi(XftDpi("Xft.dpi: 1e308\n"), 4), 4);
  EXPECT_EQ(ScaleFromDpi(XftDpi("Xft.dpi: -192\n"), 4), 1);
}

}  // namespace
}  // namespace deskcalc
