#include "window/x11_desktop.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include <X11/Xlib.h>

#include <X11/Xatom.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include "window/display_scale.h"

namespace deskcalc {

namespace {

constexpr long kMoveResizeMove = 8;  // _NET_WM_MOVERESIZE_MOVE
constexpr long kLeftButton = 1;
constexpr long kNormalApplication = 1;
// _MOTIF_WM_HINTS: the functions field is given; of the functions, move and close.
constexpr long kMotifFunctions = 1;
constexpr long kMotifMove = 4;
constexpr long kMotifClose = 32;
constexpr long kRemoveState = 0;  // _NET_WM_STATE_REMOVE

// The states in which a window manager shows a window larger than it is.
constexpr const char* kEnlargingStates[] = {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ",
                                            "_NET_WM_STATE_FULLSCREEN"};

Atom Intern(Display* display, const char* name) { return XInternAtom(display, name, False); }

// A window named by a root property may be gone with the manager that set it.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// The 32-bit items (windows, atoms) of `window`'s property `name` of type `type`, at
// most `most` of them; none when the property is missing or of another type.
std::vector<unsigned long> PropertyItems(Display* display, Window window, Atom name, Atom type,
                                         long most) {
  Atom actual = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> items;
  if (XGetWindowProperty(display, window, name, 0, most, False, type, &actual, &format, &count,
                         &after, &data) == Success &&
      actual == type && format == 32) {
    const auto* first = reinterpret_cast<const unsigned long*>(data);
    items.assign(first, first + count);
  }
  if (data != nullptr) XFree(data);
  return items;
}

// The window `window`'s property `name` names, or None.
Window WindowProperty(Display* display, Window window, Atom name) {
  const std::vector<unsigned long> items = PropertyItems(display, window, name, XA_WINDOW, 1);
  return items.size() == 1 ? static_cast<Window>(items.front()) : None;
}

}  // namespace

Display* X11Desktop::OpenDisplay() {
  Display* display = XOpenDisplay(nullptr);
  // Xlib accepts a negative screen number (":0.-1") that the server does not have.
  if (display != nullptr && (DefaultScreen(display) < 0 || DefaultScreen(display) >= ScreenCount(display))) {
    XCloseDisplay(display);
    return nullptr;
  }
  return display;
}

const char* X11Desktop::DisplayName() { return XDisplayName(nullptr); }

ScreenSize X11Desktop::Screen() const {
  const int screen = DefaultScreen(display_);
  return {DisplayWidth(display_, screen), DisplayHeight(display_, screen)};
}

layout::PixelRect X11Desktop::WorkArea() const {
  const ScreenSize screen = Screen();
  const layout::PixelRect whole{0, 0, screen.w, screen.h};
  const Window root = DefaultRootWindow(display_);
  const std::vector<unsigned long> current =
      PropertyItems(display_, root, Intern(display_, "_NET_CURRENT_DESKTOP"), XA_CARDINAL, 1);
  const unsigned long desktop = current.empty() ? 0 : current.front();
  if (desktop > 1024) return whole;
  const std::vector<unsigned long> areas = PropertyItems(
      display_, root, Intern(display_, "_NET_WORKAREA"), XA_CARDINAL, static_cast<long>(4 * (desktop + 1)));
  if (areas.size() < 4 * (desktop + 1)) return whole;
  const unsigned long* a = &areas[4 * desktop];
  // A work area that is not a part of the screen is a desktop's mistake: ignored.
  const auto fits = [](unsigned long from, unsigned long extent, int size) {
    return extent > 0 && from < static_cast<unsigned long>(size) && extent <= static_cast<unsigned long>(size) - from;
  };
  if (!fits(a[0], a[2], screen.w) || !fits(a[1], a[3], screen.h)) return whole;
  return {static_cast<int>(a[0]), static_cast<int>(a[1]), static_cast<int>(a[2]), static_cast<int>(a[3])};
}

int X11Desktop::Scale() const {
  return ScaleFromDpi(XftDpi(XResourceManagerString(display_)), LargestScaleFitting(Screen()));
}

void X11Desktop::WatchResources() {
  // The toolkit selects the same on the root for its own needs; a client has one
  // event mask for a window, so this keeps what the toolkit asked for.
  XSelectInput(display_, DefaultRootWindow(display_), PropertyChangeMask);
}

bool X11Desktop::ResourcesChanged(const void* xevent) const {
  const auto& event = *static_cast<const XEvent*>(xevent);
  return event.type == PropertyNotify && event.xproperty.window == DefaultRootWindow(display_) &&
         event.xproperty.atom == XA_RESOURCE_MANAGER;
}

int X11Desktop::CurrentScale() const {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  // Any length the desktop may write: the property is read whole.
  const bool read = XGetWindowProperty(display_, DefaultRootWindow(display_), XA_RESOURCE_MANAGER, 0, 1L << 24,
                                       False, XA_STRING, &type, &format, &count, &after, &data) == Success &&
                    type == XA_STRING && format == 8;
  const double dpi = XftDpi(read ? reinterpret_cast<const char*>(data) : nullptr);
  if (data != nullptr) XFree(data);
  return ScaleFromDpi(dpi, LargestScaleFitting(Screen()));
}

double X11Desktop::XftDpi(const char* resources) {
  double dpi = kDefaultDpi;
  if (resources == nullptr) return dpi;
  XrmInitialize();
  if (XrmDatabase db = XrmGetStringDatabase(resources)) {
    char* type = nullptr;
    XrmValue value{};
    if (XrmGetResource(db, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr) {
      // Read as the desktop writes it, with a point, whatever the user's locale.
      const char* const text = value.addr;
      double read = 0;
      const auto [end, error] = std::from_chars(text, text + std::strlen(text), read);
      if (error == std::errc{} && end != text) dpi = read;
    }
    XrmDestroyDatabase(db);
  }
  return dpi;
}

void X11Desktop::HoldServer() {
  // Whatever the requests made while held need from the server is asked first, so
  // that the hold waits for no reply: every other client stands still meanwhile.
  int shape_event = 0;
  int shape_error = 0;
  XShapeQueryExtension(display_, &shape_event, &shape_error);
  XGrabServer(display_);
}

void X11Desktop::ReleaseServer() {
  XUngrabServer(display_);
  XFlush(display_);
}

void X11Desktop::ApplyShape(XWindowId window, const std::vector<layout::Span>& rows) {
  // Rows alike in a run make one rectangle: the straight sides are one each.
  std::vector<XRectangle> rects;
  for (std::size_t y = 0; y < rows.size();) {
    const layout::Span& s = rows[y];
    std::size_t end = y + 1;
    while (end < rows.size() && rows[end].x_begin == s.x_begin && rows[end].x_end == s.x_end) ++end;
    if (s.x_end > s.x_begin) {
      rects.push_back({static_cast<short>(s.x_begin), static_cast<short>(y),
                       static_cast<unsigned short>(s.x_end - s.x_begin), static_cast<unsigned short>(end - y)});
    }
    y = end;
  }
  XShapeCombineRectangles(display_, window, ShapeBounding, 0, 0, rects.data(),
                          static_cast<int>(rects.size()), ShapeSet, YXBanded);
  XFlush(display_);
}

void X11Desktop::SkipTaskbar(XWindowId window) {
  // The whole state, written once and without a round trip: the window manager has
  // not seen the window yet, and the toolkit's own state for a borderless window is
  // this same request, which appending would list twice.
  const Atom skip = Intern(display_, "_NET_WM_STATE_SKIP_TASKBAR");
  XChangeProperty(display_, window, Intern(display_, "_NET_WM_STATE"), XA_ATOM, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&skip), 1);
}

bool X11Desktop::HoldLost(const void* event, XWindowId window, int button) {
  const XEvent& e = *static_cast<const XEvent*>(event);
  if (e.xany.window != window) return false;
  // X keeps a state bit for the first five buttons only; a press's state shows
  // the buttons down before it.
  const unsigned mask = button >= 1 && button <= 5 ? Button1Mask << (button - 1) : 0;
  const auto up = [mask](unsigned state) { return mask != 0 && (state & mask) == 0; };
  switch (e.type) {
    case UnmapNotify:
      return true;
    case EnterNotify:
    case LeaveNotify:
      return e.xcrossing.mode == NotifyUngrab || up(e.xcrossing.state);
    case MotionNotify:
      return up(e.xmotion.state);
    case ButtonPress:
      return static_cast<int>(e.xbutton.button) == button || up(e.xbutton.state);
    case ButtonRelease:
      return up(e.xbutton.state);
    default:
      return false;
  }
}

layout::PixelRect X11Desktop::PlaceOnScreen(XWindowId window) {
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display_, window, &attributes) == 0) return {};
  int x = 0;
  int y = 0;
  Window child = None;
  XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
  return {x, y, attributes.width, attributes.height};
}

void X11Desktop::MakeModalDialog(XWindowId dialog, XWindowId owner, const layout::PixelRect& place) {
  char type_name[] = "_NET_WM_WINDOW_TYPE";
  char dialog_name[] = "_NET_WM_WINDOW_TYPE_DIALOG";
  char state_name[] = "_NET_WM_STATE";
  char modal_name[] = "_NET_WM_STATE_MODAL";
  char skip_name[] = "_NET_WM_STATE_SKIP_TASKBAR";
  char motif_name[] = "_MOTIF_WM_HINTS";
  char* names[] = {type_name, dialog_name, state_name, modal_name, skip_name, motif_name};
  Atom atoms[6] = {};
  XInternAtoms(display_, names, 6, False, atoms);
  const auto* dialog_type = reinterpret_cast<const unsigned char*>(&atoms[1]);
  XChangeProperty(display_, dialog, atoms[0], XA_ATOM, 32, PropModeReplace, dialog_type, 1);
  const auto* states = reinterpret_cast<const unsigned char*>(&atoms[3]);
  XChangeProperty(display_, dialog, atoms[2], XA_ATOM, 32, PropModeReplace, states, 2);
  XSetTransientForHint(display_, dialog, owner);
  // A box that must be answered asks to be moved and closed only, not minimised or maximised.
  const long motif[5] = {kMotifFunctions, kMotifMove | kMotifClose, 0, 0, 0};
  XChangeProperty(display_, dialog, atoms[5], atoms[5], 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(motif), 5);

  // The place is the window's own area, not its frame's: static gravity.
  XSizeHints hints{};
  hints.flags = USPosition | PPosition | PSize | PMinSize | PMaxSize | PWinGravity;
  hints.x = place.x;
  hints.y = place.y;
  hints.width = hints.min_width = hints.max_width = place.w;
  hints.height = hints.min_height = hints.max_height = place.h;
  hints.win_gravity = StaticGravity;
  XSetWMNormalHints(display_, dialog, &hints);
}

std::optional<layout::PixelRect> X11Desktop::ConfiguredPlace(const void* event, XWindowId window) {
  const XEvent& e = *static_cast<const XEvent*>(event);
  if (e.type != ConfigureNotify || e.xconfigure.window != window) return std::nullopt;
  const XConfigureEvent& configure = e.xconfigure;
  layout::PixelRect place{configure.x, configure.y, configure.width, configure.height};
  // The window manager's own report gives the place on the screen; the server's
  // gives it within the manager's frame.
  if (!configure.send_event) {
    Window child = None;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &place.x, &place.y, &child);
  }
  return place;
}

void X11Desktop::MoveWindow(XWindowId window, int x, int y) {
  XMoveWindow(display_, window, x, y);
  XFlush(display_);
}

bool X11Desktop::WindowManagerMoves() {
  const Window root = DefaultRootWindow(display_);
  // A running EWMH manager names a window of its own that names itself back.
  const Atom check = Intern(display_, "_NET_SUPPORTING_WM_CHECK");
  const Window wm = WindowProperty(display_, root, check);
  if (wm == None) return false;
  XSync(display_, False);
  const auto previous = XSetErrorHandler(IgnoreXError);
  const bool running = WindowProperty(display_, wm, check) == wm;
  XSync(display_, False);
  XSetErrorHandler(previous);
  if (!running) return false;

  const Atom wanted = Intern(display_, "_NET_WM_MOVERESIZE");
  const std::vector<unsigned long> supported =
      PropertyItems(display_, root, Intern(display_, "_NET_SUPPORTED"), XA_ATOM, 4096);
  return std::find(supported.begin(), supported.end(), wanted) != supported.end();
}

bool X11Desktop::HandMoveToWindowManager(XWindowId window, int root_x, int root_y) {
  // Moving the window ourselves needs the press's pointer grab kept.
  if (!WindowManagerMoves()) return false;
  // The press's grab must go, or the manager cannot take the pointer.
  XUngrabPointer(display_, CurrentTime);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = Intern(display_, "_NET_WM_MOVERESIZE");
  event.xclient.format = 32;
  event.xclient.data.l[0] = root_x;
  event.xclient.data.l[1] = root_y;
  event.xclient.data.l[2] = kMoveResizeMove;
  event.xclient.data.l[3] = kLeftButton;
  event.xclient.data.l[4] = kNormalApplication;
  XSendEvent(display_, DefaultRootWindow(display_), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display_);
  return true;
}

void X11Desktop::KeepGeometry(XWindowId window, WindowBox asked) {
  kept_ = window;
  keeper_.emplace(asked);
}

void X11Desktop::MoveBegun() {
  if (keeper_) keeper_->MoveBegun();
}

bool X11Desktop::Filter(const void* xevent) {
  if (!keeper_) return false;
  const XEvent& event = *static_cast<const XEvent*>(xevent);
  if (event.type == PropertyNotify && event.xproperty.window == kept_ &&
      event.xproperty.atom == Intern(display_, "_NET_WM_STATE")) {
    Carry(keeper_->StateChanged(HoldsEnlargingState()));
    return false;
  }
  const auto seen = ConfiguredPlace(xevent, kept_);
  if (!seen) return false;
  const KeeperAnswer answer = keeper_->Configured({seen->x, seen->y, seen->w, seen->h});
  Carry(answer);
  return !answer.pass_on;
}

bool X11Desktop::HoldsEnlargingState() {
  const std::vector<unsigned long> state =
      PropertyItems(display_, kept_, Intern(display_, "_NET_WM_STATE"), XA_ATOM, 64);
  for (const char* name : kEnlargingStates) {
    if (std::find(state.begin(), state.end(), Intern(display_, name)) != state.end()) return true;
  }
  return false;
}

void X11Desktop::Carry(const KeeperAnswer& answer) {
  if (answer.drop_states) DropEnlargingStates();
  if (answer.move_to) {
    const WindowBox& box = *answer.move_to;
    XMoveResizeWindow(display_, kept_, box.x, box.y, static_cast<unsigned>(box.w), static_cast<unsigned>(box.h));
  }
  if (answer.drop_states || answer.move_to) XFlush(display_);
}

void X11Desktop::DropEnlargingStates() {
  // One request names at most two states: the two maximised ones, then full screen.
  const Atom state = Intern(display_, "_NET_WM_STATE");
  for (const auto& [first, second] : {std::pair{kEnlargingStates[0], kEnlargingStates[1]},
                                      std::pair{kEnlargingStates[2], static_cast<const char*>(nullptr)}}) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = kept_;
    event.xclient.message_type = state;
    event.xclient.format = 32;
    event.xclient.data.l[0] = kRemoveState;
    event.xclient.data.l[1] = static_cast<long>(Intern(display_, first));
    event.xclient.data.l[2] = second != nullptr ? static_cast<long>(Intern(display_, second)) : 0;
    event.xclient.data.l[3] = kNormalApplication;
    XSendEvent(display_, DefaultRootWindow(display_), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
  }
}

}  // namespace deskcalc
