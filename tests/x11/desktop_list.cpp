#include "tests/x11/desktop_list.h"

#include <algorithm>
#include <array>

namespace deskcalc::x11test {
namespace {

const std::vector<KeySym> kAltF10{XK_Alt_L, XK_F10};
const std::vector<KeySym> kAltF11{XK_Alt_L, XK_F11};

// In the order of the enumeration.
const std::array<DesktopTraits, 19> kTraits{{
    {.name = "NoWindowManager", .managed = false},
    // Its stock keys bind neither maximise nor full screen.
    {.name = "Openbox", .package = "openbox", .move_modifier = XK_Alt_L},
    {.name = "IceWM",
     .package = "icewm",
     .maximise_keys = kAltF10,
     .fullscreen_keys = kAltF11,
     .move_modifier = XK_Alt_L},
    {.name = "Xfwm4",
     .package = "xfwm4",
     .run = TestRun::Test,
     .maximise_keys = kAltF10,
     .fullscreen_keys = kAltF11,
     .move_modifier = XK_Alt_L},
    // No maximised state; Alt+f is full screen.
    {.name = "I3",
     .package = "i3-wm",
     .run = TestRun::Test,
     .fullscreen_keys = {XK_Alt_L, XK_f},
     .move_modifier = XK_Alt_L,
     .places_dialogs_itself = true},
    {.name = "Fluxbox",
     .package = "fluxbox",
     .run = TestRun::Test,
     .maximise_keys = kAltF10,
     .fullscreen_keys = kAltF11,
     .move_modifier = XK_Alt_L},
    // Alt+m is a layout of the tiled windows, not a window's state.
    {.name = "Dwm", .package = "dwm", .run = TestRun::Test, .framing = Framing::None, .move_modifier = XK_Alt_L},
    // Its keys live in the key daemon its example settings start, which runs not here.
    {.name = "Bspwm",
     .package = "bspwm",
     .run = TestRun::Test,
     .framing = Framing::None,
     .move_modifier = XK_Super_L,
     .places_dialogs_itself = true},
    {.name = "Xmonad", .package = "xmonad", .run = TestRun::Desktops, .framing = Framing::None, .move_modifier = XK_Alt_L},
    {.name = "Spectrwm",
     .package = "spectrwm",
     .run = TestRun::Desktops,
     .maximise_keys = {XK_Alt_L, XK_e},
     .fullscreen_keys = {XK_Alt_L, XK_Shift_L, XK_e},
     .move_modifier = XK_Alt_L},
    // The buttons at the right of its title bar fill all but its first pixels on a
    // window as narrow as the calculator.
    {.name = "Awesome",
     .package = "awesome",
     .run = TestRun::Desktops,
     .maximise_keys = {XK_Super_L, XK_m},
     .fullscreen_keys = {XK_Super_L, XK_f},
     .move_modifier = XK_Super_L,
     .frames_anyway = true,
     .title_grip = 3,
     .places_dialogs_itself = true},
    // It moves a window by its title bar only, between the one button at its left
    // and the three at its right, each as wide as the bar is high.
    {.name = "Fvwm3",
     .package = "fvwm3",
     .run = TestRun::Desktops,
     .frames_anyway = true,
     .title_grip = 30,
     .lists_maximise_anyway = true,
     .places_dialogs_itself = true},
    // GNOME's keys: Alt+F10 toggles maximised; Super and a drag moves.
    {.name = "MutterX11", .package = "mutter", .run = TestRun::Desktops, .maximise_keys = kAltF10, .move_modifier = XK_Super_L},
    // Meta+PgUp maximises; Meta and a drag moves.
    {.name = "KwinX11",
     .package = "kwin-x11",
     .run = TestRun::Desktops,
     .maximise_keys = {XK_Super_L, XK_Prior},
     .move_modifier = XK_Super_L},
    {.name = "MutterWayland",
     .package = "mutter",
     .run = TestRun::Desktops,
     .maximise_keys = kAltF10,
     .screen_readable = false,
     .pointer_drives_moves = false},
    {.name = "Ctwm", .package = "ctwm", .run = TestRun::Desktops},
    // Alt and a drag moves; it puts a new dialog under the pointer.
    {.name = "Evilwm",
     .package = "evilwm",
     .run = TestRun::Desktops,
     .names_check_window = false,
     .move_modifier = XK_Alt_L,
     .lists_maximise_anyway = true,
     .places_dialogs_itself = true},
    // A frame with a tab at its left round every window.
    {.name = "Wm2", .package = "wm2", .run = TestRun::Desktops, .names_check_window = false, .frames_anyway = true},
    // It puts a new window's frame, not its own area, where the window asks.
    {.name = "Mwm",
     .package = "mwm",
     .run = TestRun::Desktops,
     .names_check_window = false,
     .places_dialogs_itself = true},
}};

constexpr std::array kEvery{Desktop::NoManager, Desktop::Openbox,  Desktop::IceWm,     Desktop::Xfwm4,
                            Desktop::I3,        Desktop::Fluxbox,  Desktop::Dwm,       Desktop::Bspwm,
                            Desktop::Xmonad,    Desktop::Spectrwm, Desktop::Awesome,   Desktop::Fvwm3,
                            Desktop::MutterX11, Desktop::KwinX11,  Desktop::MutterWayland, Desktop::Ctwm,
                            Desktop::Evilwm,    Desktop::Wm2,      Desktop::Mwm};
static_assert(kEvery.size() == kTraits.size());

}  // namespace

const DesktopTraits& TraitsOf(Desktop desktop) { return kTraits.at(static_cast<std::size_t>(desktop)); }

std::span<const Desktop> EveryDesktop() { return kEvery; }

std::vector<Desktop> DesktopsOf(std::initializer_list<TestRun> runs) {
  std::vector<Desktop> desktops;
  for (const Desktop desktop : kEvery) {
    if (std::find(runs.begin(), runs.end(), TraitsOf(desktop).run) != runs.end()) desktops.push_back(desktop);
  }
  return desktops;
}

std::string FilterOf(TestRun run) {
  std::string filter;
  for (const Desktop desktop : DesktopsOf({run})) {
    filter += (filter.empty() ? "*/" : ":*/") + std::string(TraitsOf(desktop).name) + "*";
  }
  return filter;
}

}  // namespace deskcalc::x11test
