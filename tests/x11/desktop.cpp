#include "tests/x11/desktop.h"

#include <sys/stat.h>

#include <array>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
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
const std::array<DesktopTraits, 9> kTraits{{
    {"NoWindowManager", {}, {}, false, true},
    {"Openbox", {}, {}, true, true},  // its stock keys bind neither
    {"IceWM", kAltF10, kAltF11, true, true},
    {"Xfwm4", kAltF10, kAltF11, true, true},
    {"I3", {}, {XK_Alt_L, XK_f}, true, true},  // no maximised state; Alt+f is full screen
    {"Fluxbox", kAltF10, kAltF11, true, true},
    {"MutterX11", kAltF10, {}, true, true},  // GNOME's keys: Alt+F10 toggles maximised
    {"KwinX11", {XK_Super_L, XK_Prior}, {}, true, true},  // Meta+PgUp maximises
    {"MutterWayland", kAltF10, {}, true, false, false},
}};

// The file as the distribution ships it, without the lines that start programs.
void CopyWithoutExec(const std::string& from, const std::string& to) {
  std::ifstream in(from);
  if (!in) throw std::runtime_error("cannot read " + from);
  std::ofstream out(to);
  for (std::string line; std::getline(in, line);) {
    const auto first = line.find_first_not_of(" \t");
    if (first != std::string::npos && line.compare(first, 4, "exec") == 0) continue;
    out << line << '\n';
  }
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
      CopyWithoutExec("/etc/i3/config", log_dir_ + "/i3.config");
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
  }
}

DesktopSession::~DesktopSession() = default;

std::unique_ptr<XServer> DesktopSession::TakeServer() {
  if (!server_) throw std::logic_error("the desktop's X server was handed over already");
  return std::move(server_);
}

void DesktopSession::StartManager(std::vector<std::string> argv,
                                  std::vector<std::pair<std::string, std::string>> environment,
                                  const std::string& who) {
  environment.emplace_back("DISPLAY", server_->Name());
  manager_ = std::make_unique<Child>(ChildOptions{.argv = std::move(argv),
                                                  .environment = std::move(environment),
                                                  .log_path = log_dir_ + "/" + who + ".log",
                                                  .keep_fd = -1});
  AwaitWindowManager(server_->Connection(), who);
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
