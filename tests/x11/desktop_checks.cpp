#include "tests/x11/desktop_checks.h"

#include "tests/x11/xlib.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ios>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/x11/client_message.h"
#include "tests/x11/readout_match.h"
#include "layout/message_places.h"
#include "layout/places.h"
#include "layout/round_rect.h"

namespace deskcalc::x11test {
namespace {

constexpr layout::PixelRect kWindowRect = layout::ToPixels(layout::kWindow);
constexpr layout::PixelRect kStrip = layout::ToPixels(layout::kTitleStrip);
constexpr Box kHome{kWindowRect.x, kWindowRect.y, kWindowRect.w, kWindowRect.h};

// The same colour but for the few levels a compositor's desktop (mutter's runs from
// one blue to another) changes over a short way; a frame or a title bar differs by more.
bool LooksAlike(std::uint32_t a, std::uint32_t b) {
  constexpr int kLevels = 12;
  for (int shift : {0, 8, 16}) {
    const int d = static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff);
    if (d > kLevels || d < -kLevels) return false;
  }
  return true;
}

// What the desktop shows level with the screen point (x, y) at or next to the
// window `at`, well clear of it: 30 pixels beyond the window's nearest side, where
// no frame or title bar reaches.
std::uint32_t DesktopBeyond(Display* display, const Box& at, int x, int y);

// Whether the screen shows the desktop at (x, y) next to the window `at`: what it
// shows well clear of the window, or the root window's own colour, which mutter's
// desktop of its own leaves showing next to a window it has drawn.
bool ShowsDesktop(Display* display, const Box& at, int x, int y, std::uint32_t seen) {
  return seen == kDesktopColour || LooksAlike(seen, DesktopBeyond(display, at, x, y));
}

std::uint32_t DesktopBeyond(Display* display, const Box& at, int x, int y) {
  constexpr int kClear = 30;
  const int left = at.x - x;
  const int right = x - (at.x + at.width - 1);
  const int above = at.y - y;
  const int below = y - (at.y + at.height - 1);
  const int most = std::max({left, right, above, below});
  if (most == left) return Grab(display, at.x - kClear, y, 1, 1).At(0, 0);
  if (most == right) return Grab(display, at.x + at.width - 1 + kClear, y, 1, 1).At(0, 0);
  if (most == above) return Grab(display, x, at.y - kClear, 1, 1).At(0, 0);
  return Grab(display, x, at.y + at.height - 1 + kClear, 1, 1).At(0, 0);
}

bool Enlarged(Display* display, Window window) {
  for (const char* state :
       {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_FULLSCREEN"}) {
    if (HasAtom(display, window, "_NET_WM_STATE", state)) return true;
  }
  return false;
}

// What a pager or a tool such as wmctrl sends the window manager for a window.
void RequestState(Display* display, Window window, const char* first, const char* second) {
  constexpr long kAdd = 1;
  constexpr long kFromAPager = 2;  // the manager's user asks
  AskWindowManager(display, window, "_NET_WM_STATE",
                   {kAdd, static_cast<long>(XInternAtom(display, first, False)),
                    second != nullptr ? static_cast<long>(XInternAtom(display, second, False)) : 0, kFromAPager});
}

// The border the window manager gave the window itself (dwm, bspwm and xmonad
// draw theirs round the client instead of a frame).
int BorderOf(Display* display, Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, window, &attributes) != 0 ? attributes.border_width : 0;
}

// The window's _NET_WM_STATE, its atoms' names, for a failure's message.
std::string StateOf(Display* display, Window window) {
  std::string names;
  for (unsigned long atom : Property32(display, window, "_NET_WM_STATE")) {
    char* name = XGetAtomName(display, atom);
    names += (names.empty() ? "" : " ") + std::string(name != nullptr ? name : "?");
    if (name != nullptr) XFree(name);
  }
  return names.empty() ? "none" : names;
}

bool Supports(Display* display, const char* atom_name) {
  return HasAtom(display, DefaultRootWindow(display), "_NET_SUPPORTED", atom_name);
}

// The part of the screen the desktop's panels leave free on its current desktop, as
// the desktop announces it; the whole screen when it announces none.
Box FreeArea(Display* display) {
  const Window root = DefaultRootWindow(display);
  const Box screen{0, 0, DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display))};
  const std::size_t desktop = WindowProperty(display, root, "_NET_CURRENT_DESKTOP").value_or(0);
  const std::vector<unsigned long> areas = Property32(display, root, "_NET_WORKAREA");
  if (areas.size() < 4 * (desktop + 1)) return screen;
  const unsigned long* a = &areas[4 * desktop];
  return {static_cast<int>(a[0]), static_cast<int>(a[1]), static_cast<int>(a[2]), static_cast<int>(a[3])};
}

}  // namespace

void OnDesktop::SetUp() { Start(GetParam()); }

::testing::AssertionResult OnDesktop::WindowShows(std::string_view caption) {
  const auto rect = layout::ToPixels(layout::kReadout, App().Scale());
  Image box;
  const bool shown = WaitUntil(kWaitLimit, [&] {
    const auto image = GrabWindow(Connection(), App().Client(), rect.x, rect.y, rect.w, rect.h);
    if (!image) return false;
    box = *image;
    return ShowsCaption(box, caption, App().Scale());
  });
  if (shown) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the readout does not show \"" << caption << "\"; it shows\n"
                                       << Art(box);
}

// Undecorated at its place and size: whatever holds the window on the desktop is
// no larger than the window, and around it the screen shows only the desktop. A
// border the manager draws round every window is its own (dwm's, bspwm's), and so
// is a frame a manager puts on every window whatever it asks (awesome's title bar,
// fvwm3's): the window's own area is still at its place.
TEST_P(OnDesktop, MapsUndecoratedAtItsPlaceAndSize) {
  EXPECT_EQ(App().Place(), kHome) << "window at " << ToString(App().Place()) << " (its manager's border "
                                  << BorderOf(Connection(), App().Client()) << ")";
  if (Traits().frames_anyway) {
    RecordProperty("manager", "framed by its own policy");
    return;
  }
  const auto top = ScreenBox(Connection(), TopLevelOf(Connection(), App().Client()));
  ASSERT_TRUE(top.has_value());
  EXPECT_EQ(*top, App().Place()) << "top-level frame at " << ToString(*top);
  for (unsigned long extent : Property32(Connection(), App().Client(), "_NET_FRAME_EXTENTS")) {
    EXPECT_EQ(extent, 0u) << "the window manager gave the window a frame";
  }
  if (!Traits().screen_readable) return;
  // A frame or title bar would show in the rows and columns next to the window,
  // beyond the manager's own border.
  const Box at = App().Place();
  const int border = BorderOf(Connection(), App().Client());
  const int margin = border + 6;
  const Image around = Grab(Connection(), at.x - margin, at.y - margin, at.width + 2 * margin,
                            at.height + 2 * margin);
  for (int y = 0; y < around.height; ++y) {
    for (int x = 0; x < around.width; ++x) {
      const bool beyond = x < margin - border || y < margin - border || x >= margin + at.width + border ||
                          y >= margin + at.height + border;
      if (beyond) {
        ASSERT_TRUE(ShowsDesktop(Connection(), at, at.x - margin + x, at.y - margin + y, around.At(x, y)))
            << std::hex << around.At(x, y) << std::dec << " at pixel " << x - margin << "," << y - margin
            << " next to the window is not the desktop's";
      }
    }
  }
}

TEST_P(OnDesktop, ShapeCutsTheCorners) {
  const auto shape = BoundingShape(Connection(), App().Client());
  // Row by row the rounded rectangle one pixel wider and taller than the window.
  const auto spans =
      layout::RoundRectSpans(kWindowRect.w + 1, kWindowRect.h + 1, layout::kCornerEllipse, layout::kCornerEllipse);
  for (int y = 0; y < kWindowRect.h; ++y) {
    for (int x = 0; x < kWindowRect.w; ++x) {
      const layout::Span& span = spans[static_cast<std::size_t>(y)];
      ASSERT_EQ(ShapeContains(shape, x, y), x >= span.x_begin && x < span.x_end) << "pixel " << x << "," << y;
    }
  }
  if (!Traits().screen_readable) return;
  // On the screen the cut corners show the desktop, as it shows beside the window,
  // once a compositor has drawn the window as it is.
  const Box at = App().Place();
  const std::vector<std::pair<int, int>> corners{
      {0, 0}, {at.width - 1, 0}, {0, at.height - 1}, {at.width - 1, at.height - 1}};
  const auto bare = [&](std::pair<int, int> corner) {
    const int x = at.x + corner.first;
    const int y = at.y + corner.second;
    return ShowsDesktop(Connection(), at, x, y, Grab(Connection(), x, y, 1, 1).At(0, 0));
  };
  WaitUntil(kWaitLimit, [&] { return std::all_of(corners.begin(), corners.end(), bare); });
  for (const auto& corner : corners) {
    EXPECT_TRUE(bare(corner)) << "corner " << corner.first << "," << corner.second << " does not show the desktop";
  }
  EXPECT_TRUE(IsDark(Grab(Connection(), at.x, at.y + at.height / 2, 1, 1).At(0, 0))) << "the left edge";
}

TEST_P(OnDesktop, HasNoTaskbarEntry) {
  EXPECT_TRUE(HasAtom(Connection(), App().Client(), "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR"));
}

TEST_P(OnDesktop, MovesByTheTitleStripsLeftDrag) {
  if (!Traits().pointer_drives_moves) GTEST_SKIP() << Traits().name << " moves windows with a pointer XTest cannot move";
  // Once the manager has handled the window's map: kwin starts no move before.
  ASSERT_TRUE(WindowManagerMappedAfterAll(Connection()));
  const Box before = App().Place();
  constexpr int kDx = 60;
  constexpr int kDy = 45;
  const int from_x = before.x + kStrip.x + kStrip.w / 2;
  const int from_y = before.y + kStrip.y + kStrip.h / 2;
  App().Xtest().Drag(from_x, from_y, from_x + kDx, from_y + kDy, kLeft);
  const Box expected{before.x + kDx, before.y + kDy, before.width, before.height};
  EXPECT_TRUE(WaitUntil(kWaitLimit, [&] { return App().Place() == expected; }))
      << "window at " << ToString(App().Place()) << ", was at " << ToString(before);
  EXPECT_TRUE(StillRunning());
}

TEST_P(OnDesktop, CloseBoxEndsTheProgram) {
  const layout::PixelRect box = layout::ToPixels(layout::kCloseBox);
  App().Xtest().Click(App().ScreenX(kStrip.x + box.x + box.w / 2), App().ScreenY(kStrip.y + box.y + box.h / 2),
                      kLeft);
  EXPECT_TRUE(EndsCleanly());
}

// The manager's own binding or the program's: either way the program ends.
TEST_P(OnDesktop, AltF4EndsTheProgram) {
  App().Focus();
  App().Xtest().Chord({XK_Alt_L, XK_F4});
  EXPECT_TRUE(EndsCleanly());
}

TEST_P(OnDesktop, Calculates) {
  App().Type("1 2 . 5 X 4 =");
  EXPECT_TRUE(WindowShows("50"));
  App().Type("- 8 =");
  EXPECT_TRUE(WindowShows("42"));
}

// The desktop's scale changes while the calculator runs: the window manager lets it
// take its size at the new scale, at its place in the new scale's pixels kept on
// the screen clear of the desktop's panels, back at its place at the old scale,
// and the calculation goes on.
TEST_P(OnDesktop, FollowsAChangeOfTheDisplaysScale) {
  App().Type("7 +");
  ASSERT_TRUE(WindowShows("7"));
  const Box free = FreeArea(Connection());
  const layout::PixelRect large = layout::ToPixels(layout::kWindow, 2);
  const Box doubled{std::max(free.x, std::min(2 * kHome.x, free.x + free.width - large.w)),
                    std::max(free.y, std::min(2 * kHome.y, free.y + free.height - large.h)), large.w, large.h};
  Server().LoadResources("Xft.dpi:\t192\n");
  ASSERT_TRUE(WaitUntil(kWaitLimit, [&] { return App().Place() == doubled; }))
      << "window at " << ToString(App().Place()) << ", not " << ToString(doubled);
  App().SetScale(2);
  App().Type("2 =");
  EXPECT_TRUE(WindowShows("9"));
  Server().LoadResources("Xft.dpi:\t96\n");
  // Back where it was: a place the larger size forced is not kept.
  const Box back = kHome;
  ASSERT_TRUE(WaitUntil(kWaitLimit, [&] { return App().Place() == back; }))
      << "window at " << ToString(App().Place()) << ", not " << ToString(back);
  App().SetScale(1);
  App().Type("+ 1 =");
  EXPECT_TRUE(WindowShows("10"));
  EXPECT_TRUE(StillRunning());
}

// The message is a window of its own titled "Calculator", at the calculator's
// scale, over the calculator and on the screen, every time it shows; its one button
// answers the Return key, and the calculator goes on once it is gone. Shown and
// dismissed forty times in a row: a manager that takes a new window on in steps
// (dwm puts it off the screen first) must not make the box misplace itself once.
// A box that misread those steps went astray in about one showing of eight, so
// forty showings all but always catch it.
TEST_P(OnDesktop, DivisionByZeroShowsAMessageUntilDismissed) {
  constexpr int kShowings = 40;
  const auto size = layout::ToPixels(layout::kMessageBox, App().Scale());
  const int screen_width = Server().Screen().width;
  const int screen_height = Server().Screen().height;
  for (int showing = 1; showing <= kShowings; ++showing) {
    const std::string nth = "showing " + std::to_string(showing) + " of " + std::to_string(kShowings) + ": ";
    App().Type("C 8 / 0 =");
    const Window message = App().WaitForMessage();
    ASSERT_NE(message, kXNone) << nth << "no message window";
    // Over the calculator, or where the manager puts every dialog by its own policy.
    const bool own_policy = Traits().places_dialogs_itself;
    if (own_policy && showing == 1) RecordProperty("manager", "places dialogs by its own policy");
    const auto placed = [&] {
      const auto box = ScreenBox(Connection(), message);
      const auto frame = ScreenBox(Connection(), TopLevelOf(Connection(), message));
      return box && frame && box->width == size.w && box->height == size.h &&
             (own_policy || CentredOver(*box, App().Place())) &&
             frame->x >= 0 && frame->y >= 0 && frame->x + frame->width <= screen_width &&
             frame->y + frame->height <= screen_height;
    };
    const auto seen = [&] {
      return nth + "the box at " + ToString(ScreenBox(Connection(), message).value_or(Box{})) + " in a frame at " +
             ToString(ScreenBox(Connection(), TopLevelOf(Connection(), message)).value_or(Box{}));
    };
    ASSERT_TRUE(WaitUntil(kWaitLimit, placed)) << seen() << ", not " << size.w << " x " << size.h
                                               << " over the calculator at " << ToString(App().Place())
                                               << " and on the screen";
    ASSERT_TRUE(WindowManagerMappedAfterAll(Connection()));
    ASSERT_TRUE(placed()) << seen() << " once the manager has handled all";
    XSetInputFocus(Connection(), message, RevertToParent, CurrentTime);
    App().Xtest().Chord({XK_Return});
    ASSERT_TRUE(WaitUntil(kWaitLimit, [&] { return !Viewable(Connection(), message); }))
        << nth << "the message stays open";
    ASSERT_TRUE(WindowShows("8")) << nth;
    // Once the manager has given the calculator its focus back (mutter takes a click
    // made before for its own).
    ASSERT_TRUE(WindowManagerMappedAfterAll(Connection()));
  }
  App().Type("+ 1 =");
  EXPECT_TRUE(WindowShows("9"));
}

void SizeRequest::ExpectKeptThrough(const std::function<void()>& request) {
  const Box home = App().Place();
  const auto top_home = ScreenBox(Connection(), TopLevelOf(Connection(), App().Client()));
  XSelectInput(Connection(), App().Client(), StructureNotifyMask);
  request();
  ASSERT_TRUE(WindowManagerMappedAfterAll(Connection())) << "the window manager maps no window";
  // At its place and size, in the frame it had (if the manager gave it one), with
  // no maximised or full-screen state, and still without a task-bar button where
  // the manager keeps that state (the state is the manager's to write).
  const bool keeps_skip = Supports(Connection(), "_NET_WM_STATE_SKIP_TASKBAR");
  const auto kept = [&] {
    const auto top = ScreenBox(Connection(), TopLevelOf(Connection(), App().Client()));
    return App().Place() == home && top == top_home && !Enlarged(Connection(), App().Client()) &&
           (!keeps_skip || HasAtom(Connection(), App().Client(), "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR"));
  };
  const auto seen = [&] {
    return "window at " + ToString(App().Place()) + " in a frame at " +
           ToString(ScreenBox(Connection(), TopLevelOf(Connection(), App().Client())).value_or(Box{})) +
           ", _NET_WM_STATE " + StateOf(Connection(), App().Client());
  };
  EXPECT_TRUE(WaitUntil(kWaitLimit, kept)) << seen() << "; was at " << ToString(home) << " in a frame at "
                                           << ToString(top_home.value_or(Box{})) << " with SKIP_TASKBAR";
  // And it stays there once the program and the manager have handled all since.
  ASSERT_TRUE(StillRunning());
  ASSERT_TRUE(WindowManagerMappedAfterAll(Connection())) << "the window manager maps no window";
  EXPECT_TRUE(kept()) << "then " << seen();
  // Whether the manager showed the window otherwise before it came back, or
  // refused the request: a note for the table of desktops.
  bool moved = false;
  for (XEvent event; XCheckWindowEvent(Connection(), App().Client(), StructureNotifyMask, &event);) {
    const XConfigureEvent& c = event.xconfigure;
    if (event.type != ConfigureNotify) continue;
    moved = moved || c.width != home.width || c.height != home.height ||
            (c.send_event && (c.x != home.x || c.y != home.y));
  }
  RecordProperty("manager", moved ? "did it, taken back" : "refused");
  App().Type("7");
  EXPECT_TRUE(WindowShows("7."));
}

void SizeRequest::PressForCalculator(const std::vector<KeySym>& keys) {
  // A click on the body does nothing in the calculator; the manager focuses it.
  App().Xtest().Click(App().ScreenX(50), App().ScreenY(48), kLeft);
  App().Focus();
  App().Xtest().Chord(keys);
}

// It says in every way X has that it has one size: minimum and maximum size the
// same, the Motif functions without resize and maximise (and no decorations), and
// so a manager that lists the actions it allows lists neither.
TEST_P(SizeRequest, SaysItCannotBeResizedOrMaximised) {
  XSizeHints hints{};
  long given = 0;
  ASSERT_NE(XGetWMNormalHints(Connection(), App().Client(), &hints, &given), 0) << "no WM_NORMAL_HINTS";
  EXPECT_TRUE((hints.flags & PMinSize) && (hints.flags & PMaxSize)) << "no minimum and maximum size";
  EXPECT_EQ(std::pair(hints.min_width, hints.min_height), std::pair(kHome.width, kHome.height));
  EXPECT_EQ(std::pair(hints.max_width, hints.max_height), std::pair(kHome.width, kHome.height));

  // _MOTIF_WM_HINTS: flags (1 functions, 2 decorations), functions, decorations. With
  // MWM_FUNC_ALL (1) the functions named are the ones left out.
  constexpr unsigned long kAll = 1;
  constexpr unsigned long kResize = 2;
  constexpr unsigned long kMaximise = 16;
  const auto motif = Property32(Connection(), App().Client(), "_MOTIF_WM_HINTS");
  ASSERT_GE(motif.size(), 3u) << "no _MOTIF_WM_HINTS";
  EXPECT_NE(motif[0] & 1u, 0u) << "_MOTIF_WM_HINTS gives no functions";
  const bool left_out = (motif[1] & kAll) != 0;
  const bool resize = ((motif[1] & kResize) != 0) != left_out;
  const bool maximise = ((motif[1] & kMaximise) != 0) != left_out;
  EXPECT_FALSE(resize || maximise) << "_MOTIF_WM_HINTS functions 0x" << std::hex << motif[1];
  EXPECT_TRUE((motif[0] & 2u) != 0 && motif[2] == 0) << "_MOTIF_WM_HINTS asks for decorations";

  if (Traits().lists_maximise_anyway) {
    RecordProperty("manager", "lists maximise by its own policy");
    return;
  }
  for (const char* action :
       {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"}) {
    EXPECT_FALSE(HasAtom(Connection(), App().Client(), "_NET_WM_ALLOWED_ACTIONS", action)) << action;
  }
}

TEST_P(SizeRequest, MaximiseRequest) {
  ExpectKeptThrough([&] {
    RequestState(Connection(), App().Client(), "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
  });
}

TEST_P(SizeRequest, FullScreenRequest) {
  ExpectKeptThrough([&] { RequestState(Connection(), App().Client(), "_NET_WM_STATE_FULLSCREEN", nullptr); });
}

TEST_P(SizeRequest, StockMaximiseKeys) {
  if (Traits().maximise_keys.empty()) GTEST_SKIP() << Traits().name << " binds no key to maximise";
  ExpectKeptThrough([&] { PressForCalculator(Traits().maximise_keys); });
}

TEST_P(SizeRequest, StockFullScreenKeys) {
  if (Traits().fullscreen_keys.empty()) GTEST_SKIP() << Traits().name << " binds no key to full screen";
  ExpectKeptThrough([&] { PressForCalculator(Traits().fullscreen_keys); });
}

void MovedByTheDesktop::ExpectStandsAt(const Box& to, const std::function<void()>& move) {
  // Once the manager has handled the window's map: a place it gives the window as it
  // takes it on is not a move.
  ASSERT_TRUE(WindowManagerMappedAfterAll(Connection()));
  const Box from = App().Place();
  // Every place the outermost window takes, as the server tells it: a move undone
  // at once may come and go between two looks at the window.
  const Window top = TopLevelOf(Connection(), App().Client());
  XSelectInput(Connection(), top, StructureNotifyMask);
  XSync(Connection(), False);
  std::string path = ToString(from);
  const auto look = [&] {
    for (XEvent event; XCheckWindowEvent(Connection(), top, StructureNotifyMask, &event);) {
      if (event.type == ConfigureNotify) {
        path += " -> outer " + std::to_string(event.xconfigure.x) + "," + std::to_string(event.xconfigure.y);
      }
    }
    return App().Place() == to;
  };
  move();
  const bool arrived = WaitUntil(kWaitLimit, look);
  EXPECT_TRUE(arrived) << "not moved to " << ToString(to) << ": at " << ToString(App().Place()) << "; went "
                       << path;
  // Twice: the program answers the move, and the manager the program.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(StillRunning());
    ASSERT_TRUE(WindowManagerMappedAfterAll(Connection()));
  }
  EXPECT_TRUE(look()) << "moved to " << ToString(to) << ", then at " << ToString(App().Place()) << "; went " << path;
  XSelectInput(Connection(), top, NoEventMask);
}

constexpr int kMoveX = 60;
constexpr int kMoveY = 45;

// The manager's stock drag with its key held (Alt under most, Super under some),
// from the middle of the calculator's face.
TEST_P(MovedByTheDesktop, ByTheManagersOwnDrag) {
  if (!Traits().pointer_drives_moves) GTEST_SKIP() << Traits().name << " moves windows with a pointer XTest cannot move";
  if (Traits().move_modifier == NoSymbol) GTEST_SKIP() << Traits().name << " binds no key to a drag anywhere on a window";
  const Box home = App().Place();
  ExpectStandsAt({home.x + kMoveX, home.y + kMoveY, home.width, home.height}, [&] {
    const int x = App().ScreenX(50);
    const int y = App().ScreenY(48);
    App().Xtest().Drag(x, y, x + kMoveX, y + kMoveY, kLeft, {Traits().move_modifier});
  });
}

// A drag by the title bar a manager puts on every window (fvwm3's, awesome's).
TEST_P(MovedByTheDesktop, ByTheManagersTitleBar) {
  if (!Traits().pointer_drives_moves) GTEST_SKIP() << Traits().name << " moves windows with a pointer XTest cannot move";
  // left, right, top, bottom: a title bar makes the top the deepest.
  const auto extents = Property32(Connection(), App().Client(), "_NET_FRAME_EXTENTS");
  if (Traits().title_grip == 0 || extents.size() < 4 || extents[2] < extents[3] + 8) {
    GTEST_SKIP() << Traits().name << " puts no title bar on it";
  }
  const Box home = App().Place();
  ExpectStandsAt({home.x + kMoveX, home.y + kMoveY, home.width, home.height}, [&] {
    const int x = home.x - static_cast<int>(extents[0]) + Traits().title_grip;
    const int y = home.y - static_cast<int>(extents[2] - extents[3]) / 2;
    App().Xtest().Drag(x, y, x + kMoveX, y + kMoveY, kLeft);
  });
}

// What a pager or `wmctrl -e` sends: _NET_MOVERESIZE_WINDOW, with StaticGravity,
// which names the window's own area's place, framed or not.
TEST_P(MovedByTheDesktop, ByAPagersRequest) {
  if (!Supports(Connection(), "_NET_MOVERESIZE_WINDOW")) {
    GTEST_SKIP() << Traits().name << " takes no _NET_MOVERESIZE_WINDOW";
  }
  const Box home = App().Place();
  const Box to{home.x + kMoveX, home.y + kMoveY, home.width, home.height};
  ExpectStandsAt(to, [&] {
    constexpr long kX = 1L << 8;
    constexpr long kY = 1L << 9;
    constexpr long kFromAPager = 2L << 12;
    AskWindowManager(Connection(), App().Client(), "_NET_MOVERESIZE_WINDOW",
                     {StaticGravity | kX | kY | kFromAPager, to.x, to.y});
  });
}

// Another program moves the window as a pager of a manager that frames nothing
// does (dwm's, bspwm's, xmonad's, or none): XMoveWindow, the border's outer corner
// where the window's area is to go less the border.
TEST_P(MovedByTheDesktop, ByAnotherProgramsMove) {
  if (TopLevelOf(Connection(), App().Client()) != App().Client()) {
    GTEST_SKIP() << Traits().name << " frames the window: a pager asks it to move the frame";
  }
  const Box home = App().Place();
  const int border = BorderOf(Connection(), App().Client());
  ExpectStandsAt({home.x + kMoveX, home.y + kMoveY, home.width, home.height}, [&] {
    Display* pager = XOpenDisplay(Server().Name().c_str());
    ASSERT_NE(pager, nullptr) << "cannot open the display " << Server().Name();
    XMoveWindow(pager, App().Client(), home.x + kMoveX - border, home.y + kMoveY - border);
    XSync(pager, False);
    XCloseDisplay(pager);
  });
}

// The no-task-bar state stays, or comes back once the program has asked for it,
// where the manager keeps such a state: a manager that replaces the state as it
// maps the window (ctwm) is asked for it again.
TEST_P(OnDesktop, NoTaskbarEntryOnceTheManagerHasTheWindow) {
  if (!Supports(Connection(), "_NET_WM_STATE_SKIP_TASKBAR")) {
    GTEST_SKIP() << Traits().name << " keeps no no-task-bar state";
  }
  ASSERT_TRUE(WindowManagerMappedAfterAll(Connection()));
  const auto skips = [&] {
    return HasAtom(Connection(), App().Client(), "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR");
  };
  EXPECT_TRUE(WaitUntil(kWaitLimit, skips)) << "_NET_WM_STATE " << StateOf(Connection(), App().Client());
  ASSERT_TRUE(StillRunning());
  ASSERT_TRUE(WindowManagerMappedAfterAll(Connection()));
  EXPECT_TRUE(skips()) << "then _NET_WM_STATE " << StateOf(Connection(), App().Client());
}

// Moved first, by its title strip or as a pager moves it, the calculator shows its
// message over where it is now, every time (kwin put it at twice the calculator's
// place, weston where the calculator first stood).
TEST_P(OnDesktop, MessageOverTheCalculatorAfterAMove) {
  ASSERT_TRUE(WindowManagerMappedAfterAll(Connection()));
  const Box before = App().Place();
  constexpr int kDx = 70;
  constexpr int kDy = 60;
  const Box moved{before.x + kDx, before.y + kDy, before.width, before.height};
  if (Traits().pointer_drives_moves) {
    const int from_x = before.x + kStrip.x + kStrip.w / 2;
    const int from_y = before.y + kStrip.y + kStrip.h / 2;
    App().Xtest().Drag(from_x, from_y, from_x + kDx, from_y + kDy, kLeft);
  } else if (Supports(Connection(), "_NET_MOVERESIZE_WINDOW")) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = App().Client();
    event.xclient.message_type = XInternAtom(Connection(), "_NET_MOVERESIZE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = StaticGravity | (1L << 8) | (1L << 9) | (2L << 12);
    event.xclient.data.l[1] = moved.x;
    event.xclient.data.l[2] = moved.y;
    XSendEvent(Connection(), Server().Root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(Connection(), False);
  } else {
    GTEST_SKIP() << Traits().name << " moves windows neither by XTest's pointer nor by a pager's request";
  }
  const bool arrived = WaitUntil(kWaitLimit, [&] { return App().Place() == moved; });
  if (!arrived) GTEST_SKIP() << Traits().name << " did not move the calculator (" << ToString(App().Place()) << ")";
  ASSERT_TRUE(WindowManagerMappedAfterAll(Connection()));
  constexpr int kShowings = 4;
  const auto size = layout::ToPixels(layout::kMessageBox, App().Scale());
  // Where the manager places every dialog by its own policy, only on the screen.
  if (Traits().places_dialogs_itself) RecordProperty("manager", "places dialogs by its own policy");
  const Box over = Traits().places_dialogs_itself ? Box{0, 0, Server().Screen().width, Server().Screen().height}
                                                  : App().Place();
  const auto within = [](const Box& box, const Box& area) {
    return box.x >= area.x && box.y >= area.y && box.x + box.width <= area.x + area.width &&
           box.y + box.height <= area.y + area.height;
  };
  for (int showing = 1; showing <= kShowings; ++showing) {
    App().Type("C 8 / 0 =");
    const Window message = App().WaitForMessage();
    ASSERT_NE(message, kXNone) << "showing " << showing << ": no message window";
    const auto placed = [&] {
      const auto box = ScreenBox(Connection(), message);
      return box && box->width == size.w && box->height == size.h &&
             (Traits().places_dialogs_itself ? within(*box, over) : static_cast<bool>(CentredOver(*box, over)));
    };
    ASSERT_TRUE(WaitUntil(kWaitLimit, placed))
        << "showing " << showing << " of " << kShowings << ": the box at "
        << ToString(ScreenBox(Connection(), message).value_or(Box{})) << ", not over " << ToString(over);
    ASSERT_TRUE(WindowManagerMappedAfterAll(Connection()));
    ASSERT_TRUE(placed()) << "showing " << showing << ": moved once the manager had handled all";
    XSetInputFocus(Connection(), message, RevertToParent, CurrentTime);
    App().Xtest().Chord({XK_Return});
    ASSERT_TRUE(WaitUntil(kWaitLimit, [&] { return !Viewable(Connection(), message); }))
        << "showing " << showing << ": the message stays open";
    ASSERT_TRUE(WindowManagerMappedAfterAll(Connection()));
  }
  EXPECT_EQ(App().Place(), moved) << "the calculator moved with its message";
}

}  // namespace deskcalc::x11test
