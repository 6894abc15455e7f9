#include "tests/x11/desktop.h"

#include <sys/stat.h>

#include <array>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "tests/x11/x_window.h"

namespace deskcalc::x11test {
namespace {

const std::vector<KeySym> kAltF10{XK_Alt_L, XK_F10};
const std::vector<KeySym> kAltF11{XK_Alt_L, XK_F11};

// In the order of the enumeration.
const std::array<DesktopTraits, 16> kTraits{{
    {.name = "NoWindowManager", .managed = false},
    {.name = "Openbox", .move_modifier = XK_Alt_L},  // its stock keys bind neither
    {.name = "IceWM", .maximise_keys = kAltF10, .fullscreen_keys = kAltF11, .move_modifier = XK_Alt_L},
    {.name = "Xfwm4", .maximise_keys = kAltF10, .fullscreen_keys = kAltF11, .move_modifier = XK_Alt_L},
    // No maximised state; Alt+f is full screen.
    {.name = "I3", .fullscreen_keys = {XK_Alt_L, XK_f}, .move_modifier = XK_Alt_L, .places_dialogs_itself = true},
    {.name = "Fluxbox", .maximise_keys = kAltF10, .fullscreen_keys = kAltF11, .move_modifier = XK_Alt_L},
    // Alt+m is a layout of the tiled windows, not a window's state.
    {.name = "Dwm", .move_modifier = XK_Alt_L},
    // Its keys live in the key daemon its example settings start, which runs not here.
    {.name = "Bspwm", .move_modifier = XK_Super_L, .places_dialogs_itself = true},
    {.name = "Xmonad", .move_modifier = XK_Alt_L},
    {.name = "Spectrwm",
     .maximise_keys = {XK_Alt_L, XK_e},
     .fullscreen_keys = {XK_Alt_L, XK_Shift_L, XK_e},
     .move_modifier = XK_Alt_L},
    // The buttons at the right of its title bar fill all but its first pixels on a
    // window as narrow as the calculator.
    {.name = "Awesome",
     .maximise_keys = {XK_Super_L, XK_m},
     .fullscreen_keys = {XK_Super_L, XK_f},
     .move_modifier = XK_Super_L,
     .frames_anyway = true,
     .title_grip = 3,
     .places_dialogs_itself = true},
    // It moves a window by its title bar only, between the one button at its left
    // and the three at its right, each as wide as the bar is high.
    {.name = "Fvwm3",
     .frames_anyway = true,
     .title_grip = 30,
     .lists_maximise_anyway = true,
     .places_dialogs_itself = true},
    // GNOME's keys: Alt+F10 toggles maximised; Super and a drag moves.
    {.name = "MutterX11", .maximise_keys = kAltF10, .move_modifier = XK_Super_L},
    // Meta+PgUp maximises; Meta and a drag moves.
    {.name = "KwinX11", .maximise_keys = {XK_Super_L, XK_Prior}, .move_modifier = XK_Super_L},
    {.name = "MutterWayland", .maximise_keys = kAltF10, .screen_readable = false, .pointer_drives_moves = false},
    {.name = "Ctwm"},
}};

// The file as the distribution ships it, without the lines `drop` picks.
void CopyWithout(const std::string& from, const std::string& to, const std::function<bool(std::string_view)>& drop) {
  std::ifstream in(from);
  if (!in) throw std::runtime_error("cannot read " + from);
  std::ofstream out(to);
  for (std::string line; std::getline(in, line);) {
    if (!drop(line)) out << line << '\n';
  }
}

// A line of i3's settings that starts a program.
bool StartsAProgram(std::string_view line) {
  const auto first = line.find_first_not_of(" \t");
  return first != std::string_view::npos && line.substr(first).starts_with("exec");
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

const DesktopTraits& TraitsOf(Desktop desktop) { return kTraits.at(static_cast<std::size_t>(desktop)); }

DesktopSession::DesktopSession(Desktop desktop, const std::string& log_dir) : log_dir_(log_dir) {
  const std::string runtime = log_dir_ + "/run";  // private, as a desktop session's own
  std::filesystem::create_directory(runtime);
  chmod(runtime.c_str(), 0700);
  // Every manager reads its stock settings: this user's folders are empty ones.
  const std::vector<std::pair<std::string, std::string>> home{
      {"HOME", log_dir_}, {"XDG_CONFIG_HOME", log_dir_ + "/config"}, {"XDG_DATA_HOME", log_dir_ + "/data"},
      {"XDG_CACHE_HOME", log_dir_ + "/cache"}, {"XDG_RUNTIME_DIR", runtime}};
  const auto with = [&](std::vector<std::pair<std::string, std::string>> more) {
    more.insert(more.end(), home.begin(), home.end());
    return more;
  };
  switch (desktop) {
    case Desktop::NoManager:
      server_ = std::make_unique<XServer>(WindowManager::NoManager, log_dir_);
      return;
    case Desktop::Openbox:
      server_ = std::make_unique<XServer>(WindowManager::Openbox, log_dir_);
      return;
    case Desktop::IceWm:
      server_ = std::make_unique<XServer>(WindowManager::NoManager, log_dir_);
      icewm_ = std::make_unique<IceWm>(*server_);
      return;
    case Desktop::Xfwm4:
      // Its keys come from the settings daemon, which the session bus starts.
      server_ = std::make_unique<XServer>(WindowManager::NoManager, log_dir_);
      StartManager({"dbus-run-session", "--", "xfwm4", "--compositor=on"}, with({}), "xfwm4");
      return;
    case Desktop::I3:
      server_ = std::make_unique<XServer>(WindowManager::NoManager, log_dir_);
      CopyWithout("/etc/i3/config", log_dir_ + "/i3.config", StartsAProgram);
      StartManager({"i3", "-c", log_dir_ + "/i3.config"}, with({}), "i3");
      return;
    case Desktop::Fluxbox:
      // The desktop keeps the tests' plain colour: the stock style's wallpaper
      // needs a program fluxbox does not bring, and says so in a message window.
      server_ = std::make_unique<XServer>(WindowManager::NoManager, log_dir_);
      std::filesystem::create_directory(log_dir_ + "/.fluxbox");
      std::ofstream(log_dir_ + "/.fluxbox/overlay") << "background: none\n";
      StartManager({"fluxbox"}, with({}), "fluxbox");
      return;
    case Desktop::Dwm:
      server_ = std::make_unique<XServer>(WindowManager::NoManager, log_dir_);
      StartManager({"dwm"}, with({}), "dwm", Framing::None);
      return;
    case Desktop::Bspwm: {
      // bspwm does nothing without a settings script: the example one, less the
      // key daemon it starts (its keys are a user's choice, not bspwm's).
      server_ = std::make_unique<XServer>(WindowManager::NoManager, log_dir_);
      const std::string folder = log_dir_ + "/config/bspwm";
      std::filesystem::create_directories(folder);
      CopyWithout("/usr/share/doc/bspwm/examples/bspwmrc", folder + "/bspwmrc",
                  [](std::string_view line) { return line.find("sxhkd") != std::string_view::npos; });
      std::filesystem::permissions(folder + "/bspwmrc", std::filesystem::perms::owner_all);
      StartManager({"bspwm"}, with({}), "bspwm", Framing::None);
      return;
    }
    case Desktop::Xmonad:
      server_ = std::make_unique<XServer>(WindowManager::NoManager, log_dir_);
      StartManager({"xmonad"}, with({}), "xmonad", Framing::None);
      return;
    case Desktop::Spectrwm:
      server_ = std::make_unique<XServer>(WindowManager::NoManager, log_dir_);
      StartManager({"spectrwm"}, with({}), "spectrwm");
      return;
    case Desktop::Awesome:
      server_ = std::make_unique<XServer>(WindowManager::NoManager, log_dir_);
      StartManager({"awesome"}, with({}), "awesome");
      return;
    case Desktop::Fvwm3:
      server_ = std::make_unique<XServer>(WindowManager::NoManager, log_dir_);
      StartManager({"fvwm3"}, with({}), "fvwm3");
      return;
    case Desktop::MutterX11:
      server_ = std::make_unique<XServer>(WindowManager::NoManager, log_dir_);
      StartManager({"dbus-run-session", "--", "mutter", "--x11", "--replace"}, with({}), "mutter");
      return;
    case Desktop::KwinX11:
      server_ = std::make_unique<XServer>(WindowManager::NoManager, log_dir_);
      StartManager({"dbus-run-session", "--", "kwin_x11", "--replace"}, with({{"QT_QPA_PLATFORM", "xcb"}}),
                   "kwin_x11");
      return;
    case Desktop::MutterWayland:
      StartMutterWayland();
      return;
    case Desktop::Ctwm:
      // Without the welcome window it shows across the screen at start.
      server_ = std::make_unique<XServer>(WindowManager::NoManager, log_dir_);
      StartManager({"ctwm", "-W"}, with({}), "ctwm");
      return;
  }
}

DesktopSession::~DesktopSession() = default;

std::unique_ptr<XServer> DesktopSession::TakeServer() {
  if (!server_) throw std::logic_error("the desktop's X server was handed over already");
  return std::move(server_);
}

void DesktopSession::StartManager(std::vector<std::string> argv,
                                  std::vector<std::pair<std::string, std::string>> environment,
                                  const std::string& who, Framing framing) {
  environment.emplace_back("DISPLAY", server_->Name());
  manager_ = std::make_unique<Child>(ChildOptions{.argv = std::move(argv),
                                                  .environment = std::move(environment),
                                                  .log_path = log_dir_ + "/" + who + ".log",
                                                  .keep_fd = -1});
  AwaitWindowManager(server_->Connection(), who, framing);
}

void DesktopSession::StartMutterWayland() {
  const std::string runtime = log_dir_ + "/run";
  const std::string log = log_dir_ + "/mutter.log";
  const ScreenSize screen{};
  compositor_ = std::make_unique<Child>(ChildOptions{
      .argv = {"dbus-run-session", "--", "mutter", "--wayland", "--headless", "--virtual-monitor",
               std::to_string(screen.width) + "x" + std::to_string(screen.height), "--wayland-display",
               "deskcalc-wayland"},
      .environment = {{"HOME", log_dir_}, {"XDG_CONFIG_HOME", log_dir_ + "/config"},
                      {"XDG_DATA_HOME", log_dir_ + "/data"}, {"XDG_CACHE_HOME", log_dir_ + "/cache"},
                      {"XDG_RUNTIME_DIR", runtime}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}},
      .log_path = log,
      .keep_fd = -1});
  // It names its X display in its log once XWayland listens, and writes the
  // cookie clients need beside its Wayland socket.
  constexpr std::string_view kSaid = "Using public X11 display :";
  std::string name;
  std::string cookie;
  const bool up = WaitUntil(std::chrono::seconds(20), [&] {
    const std::string text = Slurp(log);
    if (const auto at = text.find(kSaid); name.empty() && at != std::string::npos) {
      const std::size_t digits = at + kSaid.size();
      std::size_t end = digits;
      while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])) != 0) ++end;
      if (end > digits) name = text.substr(digits - 1, end - digits + 1);
    }
    for (const auto& entry : std::filesystem::directory_iterator(runtime)) {
      if (entry.path().filename().string().starts_with(".mutter-Xwaylandauth.")) cookie = entry.path();
    }
    return !name.empty() && !cookie.empty();
  });
  if (!up) throw std::runtime_error("mutter did not start XWayland in time; its log:\n" + Slurp(log));
  // This test and the programs it starts are the compositor's X clients.
  setenv("XAUTHORITY", cookie.c_str(), 1);
  bool opened = false;
  WaitUntil(std::chrono::seconds(10), [&] {
    try {
      server_ = std::make_unique<XServer>(XServer::Existing{name}, log_dir_, screen);
      opened = true;
    } catch (const std::runtime_error&) {
    }
    return opened;
  });
  if (!opened) throw std::runtime_error("cannot open mutter's X display " + name);
  AwaitWindowManager(server_->Connection(), "mutter");
}

}  // namespace deskcalc::x11test
