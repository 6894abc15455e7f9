// What any other client on the display may do to the calculator: write the root's
// and the window's properties, send events that only the server or the manager
// should, destroy windows, start it with files closed or on a server unlike the
// usual one. The test is that other client. Nothing it does crashes the program,
// hangs it or leaves a window out of the user's reach: afterwards the calculator
// still answers a click and ends by its close box. Where another client destroys
// the calculator or cuts its connection, it ends as it says.

#include "tests/x11/calculator_test.h"

#include "tests/x11/xlib.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "art/pictures.h"
#include "tests/x11/client_message.h"
#include "tests/x11/picture_image.h"
#include "layout/message_places.h"
#include "layout/places.h"

namespace deskcalc::x11test {
namespace {

constexpr ScreenSize kLargeScreen{1280, 960};
constexpr Box kHome{270, 102, 106, 168};
constexpr Box kHomeDoubled{540, 204, 212, 336};

Atom AtomOf(Display* display, const char* name) { return XInternAtom(display, name, False); }

void SetText(Display* display, Window window, const char* property, const std::string& text) {
  XChangeProperty(display, window, AtomOf(display, property), XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  XSync(display, False);
}

void SetItems(Display* display, Window window, const char* property, Atom type, const std::vector<long>& items) {
  XChangeProperty(display, window, AtomOf(display, property), type, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(items.data()), static_cast<int>(items.size()));
  XSync(display, False);
}

void SetAtoms(Display* display, Window window, const char* property, const std::vector<const char*>& names) {
  std::vector<long> atoms;
  for (const char* name : names) atoms.push_back(static_cast<long>(AtomOf(display, name)));
  SetItems(display, window, property, XA_ATOM, atoms);
}

// A ConfigureNotify of the client's own making about `about`, sent to `to`.
void SendConfigure(Display* display, Window to, Window about, const Box& box) {
  XEvent event{};
  event.xconfigure.type = ConfigureNotify;
  event.xconfigure.event = to;
  event.xconfigure.window = about;
  event.xconfigure.x = box.x;
  event.xconfigure.y = box.y;
  event.xconfigure.width = box.width;
  event.xconfigure.height = box.height;
  XSendEvent(display, to, False, StructureNotifyMask, &event);
  XSync(display, False);
}

// Some kilobytes of resources of other programs, as a desktop's hold them.
std::string OtherEntries(std::size_t bytes) {
  std::string text;
  for (int i = 0; text.size() < bytes; ++i) text += "Other.entry" + std::to_string(i) + ":\tsome value\n";
  return text;
}

bool Within(const Box& box, const ScreenSize& screen) {
  return box.x >= 0 && box.y >= 0 && box.x + box.width <= screen.width && box.y + box.height <= screen.height;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The lines of `text` that hold `part`.
std::vector<std::string> LinesWith(const std::string& text, const std::string& part) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.find(part) != std::string::npos) lines.push_back(line);
  }
  return lines;
}

class AnotherClient;
using Act = ::testing::AssertionResult (*)(AnotherClient&);

struct HostileCase {
  const char* name;
  Desktop desktop = Desktop::NoManager;
  ScreenSize screen{};
  // What the desktop holds before the calculator starts; nothing when null.
  void (*prepare)(AnotherClient&) = nullptr;
  // Shell lines run just before the program (closed files, a preloaded library).
  const char* launch_setup = nullptr;
  int scale = 1;  // the scale the calculator starts at
  // What the other client does once the calculator shows, and what must hold then.
  Act act = nullptr;
};
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class AnotherClient : public CalculatorTest {
 public:
  using CalculatorTest::App;
  using CalculatorTest::Connection;
  using CalculatorTest::KillManager;
  using CalculatorTest::ManagerSettled;
  using CalculatorTest::Server;
  using CalculatorTest::StillRunning;
  using CalculatorTest::WaitUntil;

  std::string Log() { return ReadFile(Server().LogDir() + "/deskcalc.log"); }

  // Waits until the calculator stands at `box` (its size tells its scale).
  ::testing::AssertionResult StandsAt(const Box& box) {
    if (WaitUntil(kWaitLimit, [&] { return App().Place() == box; })) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the calculator stands at " << ToString(App().Place()) << ", not at "
                                         << ToString(box);
  }

  // After the program has handled all so far, it stands at `box` still.
  ::testing::AssertionResult StaysAt(const Box& box) {
    if (auto running = StillRunning(); !running) return running;
    if (App().Place() == box) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the calculator moved to " << ToString(App().Place()) << " from "
                                         << ToString(box);
  }

  // A left drag on the title strip by (dx, dy), as a person makes it: a manager
  // may take the move over.
  void DragStrip(int dx, int dy) {
    const Box at = App().Place();
    const layout::PixelRect strip = layout::ToPixels(layout::kTitleStrip, App().Scale());
    const int x = at.x + strip.x + strip.w / 2;
    const int y = at.y + strip.y + strip.h / 2;
    App().Xtest().Drag(x, y, x + dx, y + dy, kLeft);
  }

  // Divides by zero; the message box once it shows, drawn (a click before it
  // has drawn itself ends one that began before it, and does nothing).
  Window OpenBox() {
    App().Type("8 / 0 =");
    const Window box = App().WaitForMessage();
    const layout::PixelRect ok = layout::ToPixels(layout::kMessageOk, App().Scale());
    const Image face = Enlarged(FromPicture(art::OkFace(false)), App().Scale());
    const bool drawn = box != kXNone && WaitUntil(kWaitLimit, [&] {
      return GrabWindow(Connection(), box, ok.x, ok.y, ok.w, ok.h) == face;
    });
    return drawn ? box : kXNone;
  }

  // Gone, and the window manager has handled its going (it gives the calculator
  // the focus back), so that the next click is the calculator's.
  ::testing::AssertionResult Gone(Window box) {
    if (!WaitUntil(kWaitLimit, [&] { return !Viewable(Connection(), box); })) {
      return ::testing::AssertionFailure() << "the box stays open";
    }
    if (!ManagerSettled()) return ::testing::AssertionFailure() << "the window manager maps no window";
    return ::testing::AssertionSuccess();
  }

  // Clicks OK on the box and waits until it is gone.
  ::testing::AssertionResult ClickOk(Window box) {
    const auto place = ScreenBox(Connection(), box);
    if (!place) return ::testing::AssertionFailure() << "the box cannot be found";
    const layout::PixelRect ok = layout::ToPixels(layout::kMessageOk, App().Scale());
    App().Xtest().Click(place->x + ok.x + ok.w / 2, place->y + ok.y + ok.h / 2, kLeft);
    return Gone(box) << " after a click on OK";
  }

  // Sends _NET_WM_PING to `window` as a manager does, and waits for the answer on
  // the root (over a connection of its own: the test's waits read the other).
  ::testing::AssertionResult Pinged(Window window) {
    if (!HasAtom(Connection(), window, "WM_PROTOCOLS", "_NET_WM_PING")) {
      return ::testing::AssertionFailure() << "_NET_WM_PING is not in WM_PROTOCOLS";
    }
    Display* manager = XOpenDisplay(Server().Name().c_str());
    if (manager == nullptr) return ::testing::AssertionFailure() << "no second connection";
    const Window root = DefaultRootWindow(manager);
    XSelectInput(manager, root, SubstructureNotifyMask);
    XSync(manager, False);
    const Atom protocols = AtomOf(Connection(), "WM_PROTOCOLS");
    const Atom ping = AtomOf(Connection(), "_NET_WM_PING");
    constexpr long kStamp = 123456;
    SendToWindow(Connection(), window, "WM_PROTOCOLS", {static_cast<long>(ping), kStamp, static_cast<long>(window)});
    bool answered = false;
    x11test::WaitUntil(kWaitLimit, [&] {
      while (!answered && XPending(manager) > 0) {
        XEvent event{};
        XNextEvent(manager, &event);
        answered = event.type == ClientMessage && event.xclient.window == root &&
                   event.xclient.message_type == protocols && static_cast<Atom>(event.xclient.data.l[0]) == ping &&
                   event.xclient.data.l[1] == kStamp && static_cast<Window>(event.xclient.data.l[2]) == window;
      }
      return answered;
    });
    XCloseDisplay(manager);
    if (answered) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no answer to _NET_WM_PING on the root within " << kWaitLimit.count()
                                         << " ms";
  }

  // The log says `part` on `count` lines.
  ::testing::AssertionResult LogSays(const std::string& part, std::size_t count) {
    const std::string log = Log();
    const std::size_t lines = LinesWith(log, part).size();
    if (lines == count) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the program's log says \"" << part << "\" on " << lines
                                         << " lines, not " << count << ":\n"
                                         << log;
  }
};

class SurvivesAnotherClient : public AnotherClient, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(SurvivesAnotherClient, AndStillAnswersAClickAndItsCloseBox) {
  const HostileCase& c = GetParam();
  StartServer(c.desktop, c.screen);
  if (c.prepare != nullptr) c.prepare(*this);
  if (c.launch_setup != nullptr) {
    LaunchAfter(c.launch_setup);
  } else {
    Launch(c.scale);
  }
  ASSERT_TRUE(c.act(*this)) << c.name;
  ASSERT_TRUE(StillRunning()) << c.name;
  App().Type("C 7");
  ASSERT_TRUE(ReadoutShows("7.")) << c.name;
  const layout::PixelRect strip = layout::ToPixels(layout::kTitleStrip, App().Scale());
  const layout::PixelRect box = layout::ToPixels(layout::kCloseBox, App().Scale());
  App().Xtest().Click(App().ScreenX(strip.x + box.x + box.w / 2), App().ScreenY(strip.y + box.y + box.h / 2), kLeft);
  ASSERT_TRUE(EndsCleanly()) << c.name;
  const auto status = App().Process().WaitExit({});
  EXPECT_TRUE(status && WEXITSTATUS(*status) == 0) << c.name << ": " << DescribeStatus(*status);
  EXPECT_TRUE(LinesWith(Log(), "X Error").empty()) << c.name << ": Xlib's error report in the log:\n" << Log();
}

// The resources' text as xprop or xrdb would write it, then the calculator's answer.
::testing::AssertionResult WmStateOfAnotherType(AnotherClient& t) {
  SetText(t.Connection(), t.App().Client(), "_NET_WM_STATE", "x");
  return t.StillRunning();
}

::testing::AssertionResult IncludedFifo(AnotherClient& t) {
  const std::string fifo = t.Server().LogDir() + "/fifo";
  if (mkfifo(fifo.c_str(), 0600) != 0) return ::testing::AssertionFailure() << "mkfifo failed";
  t.Server().LoadResources("#include \"" + fifo + "\"\nXft.antialias:\t1\n");
  return t.StaysAt(kHome);
}

::testing::AssertionResult IncludedFileWithDpi(AnotherClient& t) {
  const std::string file = t.Server().LogDir() + "/included";
  std::ofstream(file) << "Xft.dpi:\t192\n";
  t.Server().LoadResources("#include \"" + file + "\"\nXft.antialias:\t1\n");
  return t.StaysAt(kHome);
}

// 4 MB of resources: the Xft.dpi at its start followed, the one past the first
// mebibyte not read, and the user told once.
::testing::AssertionResult LargeResources(AnotherClient& t) {
  t.Server().LoadResources("Xft.dpi:\t192\n" + OtherEntries(4u << 20) + "Xft.dpi:\t288\n");
  if (auto at = t.StandsAt(kHomeDoubled); !at) return at;
  t.App().SetScale(2);
  if (auto running = t.StillRunning(); !running) return running;
  return t.LogSays("looked for in those only", 1);
}

template <const char* kText>
::testing::AssertionResult DpiWritten(AnotherClient& t) {
  t.Server().LoadResources(kText);
  if (auto at = t.StandsAt(kHomeDoubled); !at) return at;
  t.App().SetScale(2);
  return ::testing::AssertionSuccess();
}
constexpr char kDpiPlus[] = "Xft.dpi:\t+192\n";
constexpr char kDpiHex[] = "Xft.dpi:\t0x90\n";

void DpiAtScaleTwo(AnotherClient& t) { t.Server().LoadResources("Xft.dpi:\t288\n"); }

template <int kSize>
::testing::AssertionResult FakeRootSize(AnotherClient& t) {
  const Box before = t.App().Place();
  const Window root = t.Server().Root();
  SendConfigure(t.Connection(), root, root, {0, 0, kSize, kSize});
  return t.StaysAt(before);
}

// The window told it stands elsewhere, then dragged: it moves from where it is.
template <int kX, int kY>
::testing::AssertionResult FakeOwnPlace(AnotherClient& t) {
  SendConfigure(t.Connection(), t.App().Client(), t.App().Client(), {kX, kY, 106, 168});
  if (auto stays = t.StaysAt(kHome); !stays) return stays;
  t.DragStrip(10, 10);
  return t.StandsAt({kHome.x + 10, kHome.y + 10, kHome.width, kHome.height});
}

// A frame of 4096 pixels written on one box: the next box still shows on the screen.
::testing::AssertionResult HugeFrameExtents(AnotherClient& t) {
  const Window first = t.OpenBox();
  if (first == kXNone) return ::testing::AssertionFailure() << "no message box";
  SetItems(t.Connection(), first, "_NET_FRAME_EXTENTS", XA_CARDINAL, {4096, 0, 0, 0});
  if (auto running = t.StillRunning(); !running) return running;
  if (auto ok = t.ClickOk(first); !ok) return ok;
  const Window second = t.OpenBox();
  if (second == kXNone) return ::testing::AssertionFailure() << "no second message box";
  const auto place = ScreenBox(t.Connection(), second);
  const ScreenSize screen = t.Server().Screen();
  if (!place || !Within(*place, screen)) {
    return ::testing::AssertionFailure() << "the second box stands at " << (place ? ToString(*place) : "nowhere");
  }
  return t.ClickOk(second);
}

::testing::AssertionResult OnePixelWorkArea(AnotherClient& t) {
  SetItems(t.Connection(), t.Server().Root(), "_NET_WORKAREA", XA_CARDINAL, {1279, 959, 1, 1});
  t.Server().LoadResources("Xft.dpi:\t192\n");
  if (auto at = t.StandsAt(kHomeDoubled); !at) return at;
  t.App().SetScale(2);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult BoxDestroyed(AnotherClient& t) {
  const Window box = t.OpenBox();
  if (box == kXNone) return ::testing::AssertionFailure() << "no message box";
  XDestroyWindow(t.Connection(), box);
  XSync(t.Connection(), False);
  if (auto gone = t.Gone(box); !gone) return gone;
  return t.StillRunning();
}

// The box destroyed while the program has a new scale to give it: every request
// it makes of the box fails, each kind of failure told once.
::testing::AssertionResult BoxDestroyedUnderARescale(AnotherClient& t) {
  const Window box = t.OpenBox();
  if (box == kXNone) return ::testing::AssertionFailure() << "no message box";
  XGrabServer(t.Connection());
  t.Server().LoadResources("Xft.dpi:\t192\n");
  XDestroyWindow(t.Connection(), box);
  XUngrabServer(t.Connection());
  XSync(t.Connection(), False);
  if (auto at = t.StandsAt(kHomeDoubled); !at) return at;
  t.App().SetScale(2);
  // Twice: the first may see the drawing of the new scale rather than its own.
  if (auto running = t.StillRunning(); !running) return running;
  if (auto running = t.StillRunning(); !running) return running;
  const std::vector<std::string> told = LinesWith(t.Log(), "refused a request");
  if (told.empty()) return ::testing::AssertionFailure() << "no refusal told:\n" << t.Log();
  if (std::set<std::string>(told.begin(), told.end()).size() != told.size()) {
    return ::testing::AssertionFailure() << "a refusal told twice:\n" << t.Log();
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult PingCalculator(AnotherClient& t) { return t.Pinged(t.App().Client()); }

// A hundred thousand events waiting at once: changes of properties of the
// calculator's window (which it watches for its state), made while it is stopped,
// so that they wait in its queue together. Each handled against the whole queue,
// they took half a minute.
::testing::AssertionResult AFloodOfEvents(AnotherClient& t) {
  Display* display = t.Connection();
  const Window window = t.App().Client();
  std::vector<Atom> names;
  for (int i = 0; i < 8; ++i) names.push_back(XInternAtom(display, ("FLOOD_" + std::to_string(i)).c_str(), False));
  kill(t.App().Process().Pid(), SIGSTOP);
  for (long i = 0; i < 100000; ++i) {
    XChangeProperty(display, window, names[static_cast<std::size_t>(i) % names.size()], XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&i), 1);
  }
  XSync(display, False);
  kill(t.App().Process().Pid(), SIGCONT);
  return t.StillRunning();
}

::testing::AssertionResult PingBox(AnotherClient& t) {
  const Window box = t.OpenBox();
  if (box == kXNone) return ::testing::AssertionFailure() << "no message box";
  if (auto answered = t.Pinged(box); !answered) return answered;
  return t.ClickOk(box);
}

// A manager's traces on the root that offer moves nobody carries out.
Window MakeCheckWindow(AnotherClient& t) {
  Display* display = t.Connection();
  const Window root = t.Server().Root();
  const Window check = XCreateSimpleWindow(display, root, -10, -10, 1, 1, 0, 0, 0);
  SetItems(display, check, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, {static_cast<long>(check)});
  SetItems(display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, {static_cast<long>(check)});
  SetAtoms(display, root, "_NET_SUPPORTED", {"_NET_SUPPORTED", "_NET_SUPPORTING_WM_CHECK", "_NET_WM_MOVERESIZE"});
  return check;
}
void FakeManager(AnotherClient& t) { MakeCheckWindow(t); }

// Handed on while the check window stands; the program's own once it is gone;
// handed on again once another manager's appears.
::testing::AssertionResult ManagerGone(AnotherClient& t) {
  t.DragStrip(40, 30);
  if (auto stays = t.StaysAt(kHome); !stays) return stays << " (a move handed on to a manager)";
  const auto check = WindowProperty(t.Connection(), t.Server().Root(), "_NET_SUPPORTING_WM_CHECK");
  if (!check) return ::testing::AssertionFailure() << "no check window";
  XDestroyWindow(t.Connection(), static_cast<Window>(*check));
  XSync(t.Connection(), False);
  if (auto running = t.StillRunning(); !running) return running;
  t.DragStrip(40, 30);
  const Box moved{kHome.x + 40, kHome.y + 30, kHome.width, kHome.height};
  if (auto at = t.StandsAt(moved); !at) return at << " (its own move, the manager gone)";
  MakeCheckWindow(t);
  if (auto running = t.StillRunning(); !running) return running;
  t.DragStrip(40, 30);
  return t.StaysAt(moved) << " (a move handed on to the new manager)";
}

// A real manager killed: its move works until then, the program's own after.
::testing::AssertionResult ManagerKilled(AnotherClient& t) {
  t.DragStrip(40, 30);
  const Box moved{kHome.x + 40, kHome.y + 30, kHome.width, kHome.height};
  if (auto at = t.StandsAt(moved); !at) return at << " (the manager's move)";
  t.KillManager();
  // The server hands the window back to the root.
  if (!t.WaitUntil(kWaitLimit, [&] { return TopLevelOf(t.Connection(), t.App().Client()) == t.App().Client(); })) {
    return ::testing::AssertionFailure() << "the window is not given back to the root";
  }
  if (auto running = t.StillRunning(); !running) return running;
  const Box from = t.App().Place();
  t.DragStrip(40, 30);
  return t.StandsAt({from.x + 40, from.y + 30, from.width, from.height}) << " (its own move, the manager gone)";
}

// Started with the Shape extension missing: the window square, and told once
// however often the shape is asked for again (the clear key).
::testing::AssertionResult Square(AnotherClient& t) {
  const std::vector<XRectangle> shape = BoundingShape(t.Connection(), t.App().Client());
  if (shape.size() == 1 && shape[0].x == 0 && shape[0].y == 0 && shape[0].width == 106 && shape[0].height == 168) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "the window has a shape of " << shape.size() << " rectangles";
}
::testing::AssertionResult SquareAndToldOnce(AnotherClient& t) {
  if (auto square = Square(t); !square) return square;
  t.App().Type("C C");
  if (auto running = t.StillRunning(); !running) return running;
  return t.LogSays("hape", 1);
}
::testing::AssertionResult JustShows(AnotherClient& t) { return t.StillRunning(); }

// The resources on the first screen's root, or the second screen's own.
void DisplayDpi(AnotherClient& t) {
  SetText(t.Connection(), RootWindow(t.Connection(), 0), "RESOURCE_MANAGER", "Xft.dpi:\t192\n");
}
void ScreenDpiOverDisplay(AnotherClient& t) {
  SetText(t.Connection(), RootWindow(t.Connection(), 0), "RESOURCE_MANAGER", "Xft.dpi:\t96\n");
  SetText(t.Connection(), t.Server().Root(), "SCREEN_RESOURCES", "Xft.dpi:\t192\n");
}
::testing::AssertionResult DisplayDpiChanged(AnotherClient& t) {
  SetText(t.Connection(), RootWindow(t.Connection(), 0), "RESOURCE_MANAGER", "Xft.dpi:\t192\n");
  if (auto at = t.StandsAt(kHomeDoubled); !at) return at;
  t.App().SetScale(2);
  return ::testing::AssertionSuccess();
}

// A maximised state that no manager takes back: the user's drag still moves the
// window, and the next scale keeps that place.
::testing::AssertionResult DragUnderAWrittenState(AnotherClient& t) {
  SetAtoms(t.Connection(), t.App().Client(), "_NET_WM_STATE",
           {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_SKIP_TASKBAR",
            "_NET_WM_STATE_SKIP_PAGER"});
  if (auto running = t.StillRunning(); !running) return running;
  t.DragStrip(40, 30);
  if (auto at = t.StandsAt({kHome.x + 40, kHome.y + 30, kHome.width, kHome.height}); !at) return at;
  t.Server().LoadResources("Xft.dpi:\t192\n");
  if (auto at = t.StandsAt({2 * (kHome.x + 40), 2 * (kHome.y + 30), 212, 336}); !at) return at;
  t.App().SetScale(2);
  return ::testing::AssertionSuccess();
}

const std::string kNoShape = std::string("export LD_PRELOAD='") + DESKCALC_NO_SHAPE +
                             "'\n"
                             // The sanitizers' runtime need not come first then.
                             "export ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0\"\n";
const std::string kNoShapeNoStderr = kNoShape + "exec 2>&-\n";

constexpr ScreenSize kSecondScreen{.width = 1280, .height = 960, .second_screen = true};
constexpr ScreenSize kDirectColour{.visual_class = 5, .composite = false};

INSTANTIATE_TEST_SUITE_P(
    X, SurvivesAnotherClient,
    ::testing::Values(
        HostileCase{.name = "WmStateOfAnotherType", .act = WmStateOfAnotherType},
        HostileCase{.name = "OpenboxWmStateOfAnotherType", .desktop = Desktop::Openbox, .act = WmStateOfAnotherType},
        HostileCase{.name = "ResourcesIncludeAFifo", .act = IncludedFifo},
        HostileCase{.name = "ResourcesIncludeAFile", .screen = kLargeScreen, .act = IncludedFileWithDpi},
        HostileCase{.name = "FourMegabytesOfResources", .screen = kLargeScreen, .act = LargeResources},
        HostileCase{.name = "DpiWithASign", .screen = kLargeScreen, .act = DpiWritten<kDpiPlus>},
        HostileCase{.name = "DpiInHexadecimal", .screen = kLargeScreen, .act = DpiWritten<kDpiHex>},
        HostileCase{.name = "FakeHugeRoot", .prepare = DpiAtScaleTwo, .scale = 2, .act = FakeRootSize<20000>},
        HostileCase{.name = "FakeTinyRoot", .screen = kLargeScreen, .prepare = DisplayDpi, .scale = 2,
                    .act = FakeRootSize<100>},
        HostileCase{.name = "FakePlaceOffTheScreen", .act = FakeOwnPlace<-5000, -5000>},
        HostileCase{.name = "FakePlaceOnTheScreen", .act = FakeOwnPlace<100, 100>},
        HostileCase{.name = "HugeFrameExtents", .act = HugeFrameExtents},
        HostileCase{.name = "OpenboxHugeFrameExtents", .desktop = Desktop::Openbox, .act = HugeFrameExtents},
        HostileCase{.name = "OnePixelWorkArea", .screen = kLargeScreen, .act = OnePixelWorkArea},
        HostileCase{.name = "BoxDestroyed", .act = BoxDestroyed},
        HostileCase{.name = "OpenboxBoxDestroyed", .desktop = Desktop::Openbox, .act = BoxDestroyed},
        HostileCase{.name = "BoxDestroyedUnderARescale", .screen = kLargeScreen, .act = BoxDestroyedUnderARescale},
        HostileCase{.name = "PingCalculator", .act = PingCalculator},
        HostileCase{.name = "PingBox", .act = PingBox},
        HostileCase{.name = "AFloodOfEvents", .act = AFloodOfEvents},
        HostileCase{.name = "ManagerGone", .prepare = FakeManager, .act = ManagerGone},
        HostileCase{.name = "OpenboxKilled", .desktop = Desktop::Openbox, .act = ManagerKilled},
        HostileCase{.name = "NoShapeExtension", .launch_setup = kNoShape.c_str(), .act = SquareAndToldOnce},
        HostileCase{.name = "NoShapeExtensionNoStandardError", .launch_setup = kNoShapeNoStderr.c_str(),
                    .act = Square},
        HostileCase{.name = "StandardFilesClosed", .launch_setup = "exec 0<&- 1>&- 2>&-", .act = JustShows},
        HostileCase{.name = "SecondScreenDisplayDpi", .screen = kSecondScreen, .prepare = DisplayDpi, .scale = 2,
                    .act = JustShows},
        HostileCase{.name = "SecondScreenOwnDpi", .screen = kSecondScreen, .prepare = ScreenDpiOverDisplay,
                    .scale = 2, .act = JustShows},
        HostileCase{.name = "SecondScreenFollowsTheDisplay", .screen = kSecondScreen, .act = DisplayDpiChanged},
        HostileCase{.name = "DirectColourVisual", .screen = kDirectColour, .act = JustShows},
        HostileCase{.name = "DragUnderAWrittenState", .screen = kLargeScreen, .act = DragUnderAWrittenState}),
    [](const auto& info) { return std::string(info.param.name); });

// Another client ends the calculator: it destroys its window or the manager's
// frame around it (the program ends as by its close box, status 0, nothing told),
// or has the server cut its connection (status 1, and it says why).
struct EndCase {
  const char* name;
  Desktop desktop;
  void (*act)(AnotherClient&);
  int status;
  const char* said;  // what the log must say; nothing more is allowed when null
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class EndedByAnotherClient : public AnotherClient, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndedByAnotherClient, EndsAsItSays) {
  const EndCase& c = GetParam();
  StartServer(c.desktop);
  Launch();
  c.act(*this);
  ASSERT_TRUE(EndsCleanly()) << c.name;
  const auto status = App().Process().WaitExit({});
  EXPECT_TRUE(status && WEXITSTATUS(*status) == c.status) << c.name << ": " << DescribeStatus(*status);
  const std::string log = Log();
  if (c.said == nullptr) {
    EXPECT_EQ(log, "") << c.name;
  } else {
    EXPECT_EQ(LinesWith(log, c.said).size(), 1u) << c.name << ": the log says\n" << log;
  }
}

void DestroyCalculator(AnotherClient& t) {
  XDestroyWindow(t.Connection(), t.App().Client());
  XSync(t.Connection(), False);
}
void DestroyFrame(AnotherClient& t) {
  XDestroyWindow(t.Connection(), TopLevelOf(t.Connection(), t.App().Client()));
  XSync(t.Connection(), False);
}
void CutConnection(AnotherClient& t) {
  XKillClient(t.Connection(), t.App().Client());
  XSync(t.Connection(), False);
}

INSTANTIATE_TEST_SUITE_P(
    X, EndedByAnotherClient,
    ::testing::Values(EndCase{"CalculatorDestroyed", Desktop::NoManager, DestroyCalculator, 0, nullptr},
                      EndCase{"OpenboxCalculatorDestroyed", Desktop::Openbox, DestroyCalculator, 0, nullptr},
                      EndCase{"OpenboxFrameDestroyed", Desktop::Openbox, DestroyFrame, 0, nullptr},
                      EndCase{"ConnectionCut", Desktop::NoManager, CutConnection, 1,
                              "the connection to the X server"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace deskcalc::x11test
