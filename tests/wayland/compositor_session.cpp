#include "tests/wayland/compositor_session.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/wayland/backdrop.h"
#include "tests/wayland/kwin_screenshot.h"
#include "tests/wayland/output_scale.h"
#include "tests/wayland/screenshot_file.h"
#include "tests/wayland/session_bus.h"
#include "tests/x11/client_message.h"
#include "tests/x11/x_server.h"

namespace deskcalc::waylandtest {

namespace {

using namespace std::chrono_literals;

constexpr auto kStartLimit = 20s;
// How long one D-Bus call, and one screenshot of kwin's, may take.
constexpr auto kBusLimit = 5s;
// The unprivileged user sway runs as when the tests run as root.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Write(const std::string& path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path);
}

// Where kwin's session writes its bus's address.
std::string BusAddressFile(const std::string& log_dir) { return log_dir + "/session-bus"; }

bool IsSocket(const std::string& path) {
  struct stat seen {};
  return stat(path.c_str(), &seen) == 0 && S_ISSOCK(seen.st_mode);
}

// The folder and all below it made over to `uid`, readable by others above it.
void HandOver(const std::string& folder, uid_t uid, gid_t gid) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (lchown(entry.path().c_str(), uid, gid) != 0) throw std::runtime_error("cannot hand over " + entry.path().string());
  }
  if (lchown(folder.c_str(), uid, gid) != 0) throw std::runtime_error("cannot hand over " + folder);
}

}  // namespace

CompositorSession::CompositorSession(Compositor compositor, const std::string& log_dir, int scale, int fraction)
    : compositor_(compositor), log_dir_(log_dir), scale_(scale), fraction_(fraction), home_(log_dir + "/home") {
  Start();
}

CompositorSession::CompositorSession(Compositor compositor, const std::string& log_dir, WindowedOutputs outputs)
    : compositor_(compositor), log_dir_(log_dir), scale_(1), fraction_(0), home_(log_dir + "/home"),
      windowed_(outputs.count) {
  if (!TraitsOf(compositor_).unplugs) throw std::logic_error("no outputs as X windows for this compositor");
  x_ = std::make_unique<x11test::XServer>(log_dir_);
  // The atoms a window manager makes on a desktop: wlroots' X11 backend looks its
  // own up among those that exist and, on a fresh server, would name its windows
  // nothing and take no close.
  for (const char* atom : {"WM_PROTOCOLS", "WM_DELETE_WINDOW", "_NET_WM_NAME", "UTF8_STRING"}) {
    XInternAtom(x_->Connection(), atom, False);
  }
  XSync(x_->Connection(), False);
  Start();
}

void CompositorSession::Start() {
  // Others (sway's unprivileged user) must reach the home below the log folder.
  chmod(log_dir_.c_str(), 0755);
  switch (compositor_) {
    case Compositor::Weston: StartWeston(); break;
    case Compositor::Sway: StartSway(); break;
    case Compositor::Kwin: StartKwin(); break;
    case Compositor::Mutter: StartMutter(); break;
  }
  const std::string name(TraitsOf(compositor_).name);
  const auto until = std::chrono::steady_clock::now() + kStartLimit;
  while (!IsSocket(Socket())) {
    if (!process_->Running() || std::chrono::steady_clock::now() > until) {
      throw std::runtime_error(name + " did not open its Wayland socket " + Socket() + "; its log:\n" +
                               Slurp(log_dir_ + "/compositor.log"));
    }
    // sway names its socket itself.
    if (compositor_ == Compositor::Sway) {
      for (const auto& entry : std::filesystem::directory_iterator(home_.RuntimeFolder())) {
        const std::string file = entry.path().filename().string();
        if (file.starts_with("wayland-") && !file.ends_with(".lock")) socket_name_ = file;
      }
    }
    std::this_thread::sleep_for(20ms);
  }
  if (compositor_ == Compositor::Kwin) ShowKwinBackdrop();
}

CompositorSession::~CompositorSession() {
  backdrop_.reset();
  bus_.reset();
  if (process_) process_->Stop();
}

std::string CompositorSession::Socket() const { return home_.RuntimeFolder() + "/" + socket_name_; }

Environment CompositorSession::ClientEnvironment(const Environment& more) const {
  Environment environment = home_.For("", {{"WAYLAND_DISPLAY", socket_name_}});
  environment.insert(environment.end(), more.begin(), more.end());
  return environment;
}

void CompositorSession::StartWeston() {
  const std::string config = home_.ConfigFolder() + "/weston.ini";
  Write(config,
        "[core]\nidle-time=0\n"
        "[shell]\nbackground-color=0xff20a040\npanel-position=none\nlocking=false\n"
        "animation=none\nstartup-animation=none\nclose-animation=none\nfocus-animation=none\n"
        "[input-method]\npath=\n");
  // The headless backend draws with pixman only when asked: without it nothing is
  // drawn and no screenshot completes. --debug lets the tests' screenshooter in.
  std::vector<std::string> argv = {"weston", "--use-pixman", "--socket=" + socket_name_, "--config=" + config,
                                   "--width=" + std::to_string(kScreenW), "--height=" + std::to_string(kScreenH),
                                   "--idle-time=0", "--debug"};
  if (windowed_ > 0) {
    argv.insert(argv.end(), {"--backend=x11-backend.so", "--output-count=" + std::to_string(windowed_)});
  } else {
    argv.insert(argv.end(), {"--backend=headless-backend.so", "--scale=" + std::to_string(scale_)});
  }
  process_ = std::make_unique<x11test::Child>(x11test::ChildOptions{
      .argv = argv,
      .environment = home_.For(x_ ? x_->Name() : ""),
      .log_path = log_dir_ + "/compositor.log",
      .inherited = x11test::Inherited::Nothing});
}

void CompositorSession::StartSway() {
  const std::string config = home_.ConfigFolder() + "/sway.conf";
  // A plain desktop: no borders of sway's, no X, the pointer's focus as clicked.
  // Outputs that are windows are laid out side by side, the order they come in.
  const std::string outputs =
      windowed_ > 0 ? "output * resolution " + std::to_string(kScreenW) + "x" + std::to_string(kScreenH) +
                          " bg #20a040 solid_color\n"
                    : "output HEADLESS-1 resolution " + std::to_string(kScreenW) + "x" + std::to_string(kScreenH) +
                          " position 0 0 scale " + std::to_string(scale_) + " bg #20a040 solid_color\n";
  Write(config, "xwayland disable\n" + outputs +
                    "default_border none\ndefault_floating_border none\nfocus_follows_mouse no\n");
  std::vector<std::string> argv = {"sway", "-c", config};
  unprivileged_ = geteuid() == 0;
  if (unprivileged_) {
    HandOver(home_.Folder(), kNobody, kNoGroup);
    // It dies with the test as the other compositors do: the change of user clears
    // the parent-death signal, which setpriv sets again.
    argv.insert(argv.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--pdeathsig=keep", "--"});
  }
  Environment backend = {{"WLR_LIBINPUT_NO_DEVICES", "1"}, {"WLR_RENDERER", "pixman"}};
  if (windowed_ > 0) {
    backend.insert(backend.end(), {{"WLR_BACKENDS", "x11"}, {"WLR_X11_OUTPUTS", std::to_string(windowed_)}});
  } else {
    backend.insert(backend.end(), {{"WLR_BACKENDS", "headless"}, {"WLR_HEADLESS_OUTPUTS", "1"}});
  }
  process_ = std::make_unique<x11test::Child>(x11test::ChildOptions{
      .argv = argv,
      .environment = home_.For(x_ ? x_->Name() : "", backend),
      .log_path = log_dir_ + "/compositor.log",
      .inherited = x11test::Inherited::Nothing});
  socket_name_ = "wayland-1";
}

void CompositorSession::StartKwin() {
  // kwin offers its fake input, its output configuration and its screenshots only
  // to programs whose desktop file asks for them: the test's own, found in the
  // fresh home, names the program the test runs in.
  const std::string applications = home_.Folder() + "/data/applications";
  std::filesystem::create_directories(applications);
  Write(applications + "/deskcalc-test-driver.desktop",
        "[Desktop Entry]\nType=Application\nName=deskcalc test driver\nNoDisplay=true\n"
        "Exec=" + std::filesystem::canonical("/proc/self/exe").string() + "\n"
        "X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input,kde_output_management_v2,kde_output_device_v2\n"
        "X-KDE-DBUS-Restricted-Interfaces=org.kde.KWin.ScreenShot2\n");
  // kwin_wayland carries a file capability that a container may not grant, which
  // makes its exec fail: a copy without it runs the same.
  const std::string copy = log_dir_ + "/kwin_wayland";
  // Written with a point whatever the locale: kwin reads it so.
  char scale[16] = {};
  std::to_chars(scale, scale + sizeof scale - 1, fraction_ != 0 ? fraction_ / 120.0 : static_cast<double>(scale_));
  std::filesystem::copy_file("/usr/bin/kwin_wayland", copy, std::filesystem::copy_options::overwrite_existing);
  chmod(copy.c_str(), 0755);
  process_ = std::make_unique<x11test::Child>(x11test::ChildOptions{
      // The session bus's address written down for the test's calls, before kwin starts.
      .argv = {"dbus-run-session", "--", "sh", "-c",
               "printf %s \"$DBUS_SESSION_BUS_ADDRESS\" > \"$0\" && exec \"$@\"", BusAddressFile(log_dir_),
               copy, "--virtual", "--socket", socket_name_, "--width", std::to_string(kScreenW), "--height",
               std::to_string(kScreenH), "--scale", scale, "--no-lockscreen", "--no-global-shortcuts",
               "--no-kactivities"},
      .environment = home_.For("", {{"QT_QPA_PLATFORM", "offscreen"}}),
      .log_path = log_dir_ + "/compositor.log",
      .inherited = x11test::Inherited::Nothing});
}

void CompositorSession::ShowKwinBackdrop() {
  const std::string address = Slurp(BusAddressFile(log_dir_));
  if (address.empty()) throw std::runtime_error("kwin's session wrote no bus address");
  bus_ = std::make_unique<SessionBus>(address, kBusLimit);
  // As large in kwin's units as the output is in pixels: kwin keeps the output's
  // pixels when its scale changes, so that at any scale the tests set (never
  // below 1) the background still covers the whole screen.
  const double pixels = OutputScale();
  backdrop_ = std::make_unique<Backdrop>(Socket(), static_cast<int>(std::ceil(kScreenW * pixels)),
                                         static_cast<int>(std::ceil(kScreenH * pixels)), kBackground);
  // Until kwin has loaded its screenshot service and drawn the backdrop, pictures
  // fail or show black.
  std::string last = "no picture taken";
  const auto until = std::chrono::steady_clock::now() + kStartLimit;
  while (std::chrono::steady_clock::now() < until) {
    try {
      const Image shot = KwinScreenshot(*bus_, kBusLimit);
      if (std::all_of(shot.pixels.begin(), shot.pixels.end(), [](std::uint32_t p) { return p == kBackground; })) return;
      last = "the screen is not all the background";
    } catch (const std::runtime_error& failed) {
      last = failed.what();
    }
    std::this_thread::sleep_for(20ms);
  }
  throw std::runtime_error("kwin does not show the test's background: " + last + "; its log:\n" +
                           Slurp(log_dir_ + "/compositor.log"));
}

void CompositorSession::StartMutter() {
  process_ = std::make_unique<x11test::Child>(x11test::ChildOptions{
      .argv = {"dbus-run-session", "--", "mutter", "--wayland", "--headless", "--no-x11", "--virtual-monitor",
               std::to_string(kScreenW) + "x" + std::to_string(kScreenH), "--wayland-display", socket_name_},
      .environment = home_.For("", {{"GSETTINGS_BACKEND", "memory"}}),
      .log_path = log_dir_ + "/compositor.log",
      .inherited = x11test::Inherited::Nothing});
}

bool CompositorSession::RunClient(const std::vector<std::string>& argv, const std::string& log) const {
  x11test::Child client(x11test::ChildOptions{.argv = argv,
                                              .environment = ClientEnvironment(),
                                              .log_path = log,
                                              .inherited = x11test::Inherited::Nothing});
  const auto status = client.WaitExit(10s);
  return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

std::optional<Image> CompositorSession::Screenshot() const {
  const std::string folder = log_dir_ + "/shots";
  std::filesystem::create_directories(folder);
  switch (compositor_) {
    case Compositor::Weston: {
      // It writes its picture into the folder it runs in.
      for (const auto& old : std::filesystem::directory_iterator(folder)) std::filesystem::remove(old.path());
      if (!RunClient({"sh", "-c", "cd '" + folder + "' && exec weston-screenshooter"}, log_dir_ + "/shots.log")) {
        return std::nullopt;
      }
      for (const auto& shot : std::filesystem::directory_iterator(folder)) return ReadPng(shot.path().string());
      return std::nullopt;
    }
    case Compositor::Sway: {
      const std::string file = folder + "/shot.ppm";
      if (!RunClient({"grim", "-t", "ppm", file}, log_dir_ + "/shots.log")) return std::nullopt;
      return ReadPpm(file);
    }
    case Compositor::Kwin:
      try {
        return KwinScreenshot(*bus_, kBusLimit);
      } catch (const std::runtime_error& failed) {
        std::ofstream(log_dir_ + "/shots.log", std::ios::app) << failed.what() << "\n";
        return std::nullopt;
      }
    case Compositor::Mutter:
      return std::nullopt;
  }
  return std::nullopt;
}

void CompositorSession::SetScale(int scale, int fraction) {
  switch (compositor_) {
    case Compositor::Sway:
      if (fraction != 0) throw std::logic_error("sway's outputs take whole scales here");
      SwayCommand("output HEADLESS-1 scale " + std::to_string(scale));
      break;
    case Compositor::Kwin:
      SetOutputScale(Socket(), fraction != 0 ? fraction / 120.0 : static_cast<double>(scale), kBusLimit);
      break;
    case Compositor::Weston:
    case Compositor::Mutter:
      throw std::logic_error(std::string(TraitsOf(compositor_).name) + " takes no new scale here");
  }
  scale_ = scale;
  fraction_ = fraction;
}

void CompositorSession::SwayCommand(const std::string& command) {
  if (compositor_ != Compositor::Sway) throw std::logic_error("only sway takes sway's commands");
  std::string ipc;
  for (const auto& entry : std::filesystem::directory_iterator(home_.RuntimeFolder())) {
    if (entry.path().filename().string().starts_with("sway-ipc.")) ipc = entry.path().string();
  }
  if (!RunClient({"swaymsg", "-s", ipc, command}, log_dir_ + "/swaymsg.log")) {
    throw std::runtime_error("swaymsg refused \"" + command + "\"; its log:\n" + Slurp(log_dir_ + "/swaymsg.log"));
  }
}

void CompositorSession::UnplugOutput(int n) {
  if (!x_) throw std::logic_error("a headless session has no output to unplug");
  // Each output window's title, as the compositor names it.
  std::string title;
  switch (compositor_) {
    case Compositor::Weston: title = "Weston Compositor - screen" + std::to_string(n - 1); break;
    case Compositor::Sway: title = "wlroots - X11-" + std::to_string(n); break;
    case Compositor::Kwin:
    case Compositor::Mutter:
      throw std::logic_error("no outputs as X windows for this compositor");
  }
  Display* display = x_->Connection();
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, x_->Root(), &root, &parent, &children, &count) == 0) {
    throw std::runtime_error("cannot list the X server's windows");
  }
  Window found = 0;
  for (unsigned i = 0; i < count && found == 0; ++i) {
    // The name as either property holds it, of whatever text type.
    for (const char* property : {"_NET_WM_NAME", "WM_NAME"}) {
      XTextProperty name{};
      if (XGetTextProperty(display, children[i], &name, XInternAtom(display, property, False)) == 0) continue;
      if (name.value != nullptr) {
        if (title == std::string(reinterpret_cast<const char*>(name.value), name.nitems)) found = children[i];
        XFree(name.value);
      }
    }
  }
  if (children != nullptr) XFree(children);
  if (found == 0) throw std::runtime_error("no output window \"" + title + "\"");
  x11test::SendToWindow(display, found, "WM_PROTOCOLS",
                        {static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False)), CurrentTime});
}

void CompositorSession::PlugOutput() {
  if (!x_) throw std::logic_error("a headless session takes no output");
  SwayCommand("create_output");
}

void CompositorSession::Kill() {
  // Its whole group: dbus-run-session's children with it.
  if (process_) kill(-process_->Pid(), SIGKILL);
  process_->WaitExit(5s);
}

}  // namespace deskcalc::waylandtest
