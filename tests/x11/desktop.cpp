#include "tests/x11/desktop.h"

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "tests/x11/window_manager_probe.h"
#include "tests/x11/x_window.h"

namespace deskcalc::x11test {
namespace {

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

// fluxbox's settings in the fresh home: its stock init, keys and window menu, no
// remembered windows, a menu of its own, and the overlay that keeps the stock
// style from setting a wallpaper. (The style names one; fluxbox runs fbsetbg for
// it, which with no wallpaper program on the machine opens an xmessage window
// across the middle of the screen. "background: unset" alone stops that; "none"
// still runs it.)
void WriteFluxboxSettings(const std::string& folder) {
  std::filesystem::create_directories(folder);
  const auto nothing = [](std::string_view) { return false; };
  CopyWithout("/etc/X11/fluxbox/init", folder + "/init", [](std::string_view line) {
    return line.starts_with("session.menuFile") || line.starts_with("session.keyFile") ||
           line.starts_with("session.appsFile") || line.starts_with("session.styleOverlay");
  });
  std::ofstream(folder + "/init", std::ios::app) << "session.menuFile: " << folder << "/menu\n"
                                                 << "session.keyFile: " << folder << "/keys\n"
                                                 << "session.appsFile: " << folder << "/apps\n"
                                                 << "session.styleOverlay: " << folder << "/overlay\n";
  CopyWithout("/etc/X11/fluxbox/keys", folder + "/keys", nothing);
  CopyWithout("/etc/X11/fluxbox/window.menu", folder + "/windowmenu", nothing);
  std::ofstream(folder + "/apps");
  std::ofstream(folder + "/menu") << "[begin] (fluxbox)\n[exit] (Exit)\n[end]\n";
  std::ofstream(folder + "/overlay") << "background: unset\n";
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

DesktopSession::DesktopSession(Desktop desktop, const std::string& log_dir, ScreenSize screen, ProcessGroup group)
    : desktop_(desktop), log_dir_(log_dir), group_(group), home_(log_dir) {
  if (desktop != Desktop::MutterWayland) server_ = std::make_unique<XServer>(log_dir_, screen, group_);
  switch (desktop) {
    case Desktop::NoManager:
      return;
    case Desktop::Openbox:
      // Its stock rc.xml and theme (/etc/xdg/openbox, /usr/share/themes).
      StartManager({"openbox", "--sm-disable"}, {}, "openbox");
      return;
    case Desktop::IceWm:
      // An empty settings folder: its stock preferences and theme (icewm-common).
      StartManager({"icewm"}, {{"ICEWM_PRIVCFG", log_dir_ + "/icewm"}}, "icewm");
      return;
    case Desktop::Xfwm4:
      // Its keys come from the settings daemon, which the session bus starts.
      StartManager({"dbus-run-session", "--", "xfwm4", "--compositor=on"}, {}, "xfwm4");
      return;
    case Desktop::I3:
      // Its stock settings less the programs a session starts and the bar's status
      // line (i3status, when the machine has it, and what it reads).
      CopyWithout("/etc/i3/config", log_dir_ + "/i3.config", [](std::string_view line) {
        return StartsAProgram(line) || line.find("status_command") != std::string_view::npos;
      });
      StartManager({"i3", "-c", log_dir_ + "/i3.config"}, {}, "i3");
      return;
    case Desktop::Fluxbox:
      WriteFluxboxSettings(log_dir_ + "/.fluxbox");
      StartManager({"fluxbox"}, {}, "fluxbox");
      return;
    case Desktop::Dwm:
      StartManager({"dwm"}, {}, "dwm");
      return;
    case Desktop::Bspwm: {
      // bspwm does nothing without a settings script: the example one, less the
      // key daemon it starts (its keys are a user's choice, not bspwm's).
      const std::string folder = home_.ConfigFolder() + "/bspwm";
      std::filesystem::create_directories(folder);
      CopyWithout("/usr/share/doc/bspwm/examples/bspwmrc", folder + "/bspwmrc",
                  [](std::string_view line) { return line.find("sxhkd") != std::string_view::npos; });
      std::filesystem::permissions(folder + "/bspwmrc", std::filesystem::perms::owner_all);
      StartManager({"bspwm"}, {}, "bspwm");
      return;
    }
    case Desktop::Xmonad:
      StartManager({"xmonad"}, {}, "xmonad");
      return;
    case Desktop::Spectrwm:
      // Its stock settings, with its bar's font one that the fonts file offers: its
      // stock bar font is none of DejaVu's, and spectrwm, finding neither it nor the X
      // server's own fonts (which the tests' server lacks), ends.
      {
        const std::string folder = home_.ConfigFolder() + "/spectrwm";
        std::filesystem::create_directories(folder);
        CopyWithout("/etc/spectrwm.conf", folder + "/spectrwm.conf", [](std::string_view) { return false; });
        std::ofstream(folder + "/spectrwm.conf", std::ios::app) << "bar_font = DejaVu Sans Mono:pixelsize=12\n";
      }
      StartManager({"spectrwm"}, {}, "spectrwm");
      return;
    case Desktop::Awesome:
      StartManager({"awesome"}, {}, "awesome");
      return;
    case Desktop::Fvwm3:
      StartManager({"fvwm3"}, {}, "fvwm3");
      return;
    case Desktop::MutterX11:
      // Its settings the schemas' defaults alone: nothing of a dconf database.
      StartManager({"dbus-run-session", "--", "mutter", "--x11", "--replace"}, {{"GSETTINGS_BACKEND", "memory"}},
                   "mutter");
      return;
    case Desktop::KwinX11:
      StartManager({"dbus-run-session", "--", "kwin_x11", "--replace"}, {{"QT_QPA_PLATFORM", "xcb"}},
                   "kwin_x11");
      return;
    case Desktop::MutterWayland:
      StartMutterWayland(screen);
      return;
    case Desktop::Ctwm:
      // Without the welcome window it shows across the screen at start.
      StartManager({"ctwm", "-W"}, {}, "ctwm");
      return;
    case Desktop::Evilwm:
      // Its stock font is none of the X server's own, and without it evilwm ends.
      StartManager({"evilwm", "-fn", "fixed"}, {}, "evilwm");
      return;
    case Desktop::Wm2:
      StartManager({"wm2"}, {}, "wm2");
      return;
    case Desktop::Mwm:
      StartManager({"mwm"}, {}, "mwm");
      return;
  }
}

DesktopSession::~DesktopSession() = default;

void DesktopSession::KillManager() {
  if (manager_) manager_->Kill();
}

void DesktopSession::StartManager(std::vector<std::string> argv, const Environment& more, const std::string& who) {
  manager_ = std::make_unique<Child>(ChildOptions{.argv = std::move(argv),
                                                  .environment = home_.For(server_->Name(), more),
                                                  .log_path = log_dir_ + "/" + who + ".log",
                                                  .keep_fd = -1,
                                                  .group = group_,
                                                  .inherited = Inherited::Nothing});
  AwaitWindowManager(server_->Connection(), who, TraitsOf(desktop_).framing, TraitsOf(desktop_).names_check_window);
}

void DesktopSession::StartMutterWayland(ScreenSize screen) {
  const std::string runtime = home_.RuntimeFolder();
  const std::string log = log_dir_ + "/mutter.log";
  compositor_ = std::make_unique<Child>(ChildOptions{
      .argv = {"dbus-run-session", "--", "mutter", "--wayland", "--headless", "--virtual-monitor",
               std::to_string(screen.width) + "x" + std::to_string(screen.height), "--wayland-display",
               "deskcalc-wayland"},
      .environment = home_.For("", {{"GSETTINGS_BACKEND", "memory"}}),
      .log_path = log,
      .keep_fd = -1,
      .group = group_,
      .inherited = Inherited::Nothing});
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
