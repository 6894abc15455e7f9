#include "window/x11/manager_contract.h"

#include <X11/Xlib.h>

#include <X11/Xatom.h>

#include "window/x11/wm_properties.h"
#include "window/x11/x_connection.h"

namespace deskcalc {

namespace {

constexpr long kRemoveState = 0;  // _NET_WM_STATE_REMOVE
constexpr long kAddState = 1;     // _NET_WM_STATE_ADD
constexpr long kNormalApplication = 1;  // the source of a request: an application
// The most items of _NET_WM_STATE read: more than EWMH names.
constexpr long kMostStates = 64;

bool Lists(const std::vector<unsigned long>& items, XAtomId atom) {
  for (const unsigned long item : items) {
    if (item == atom) return true;
  }
  return false;
}

}  // namespace

ManagerContract::ManagerContract(const XConnection& x, EventLoop& loop, EventTarget& target, XWindowId window,
                                 WindowBox made, bool user_place)
    : x_(x), loop_(loop), target_(target), window_(window), user_place_(user_place), rules_(made, user_place) {}

ManagerContract::~ManagerContract() {
  if (frame_ != 0) loop_.Remove(frame_);
}

bool ManagerContract::See(const XEvent& event) {
  if (frame_ != 0 && event.xany.window == frame_) {
    // The frame's own place, in its parent; another client's window, its reports
    // taken only as the server sends them.
    if (event.type == ConfigureNotify && event.xconfigure.window == frame_ && !event.xconfigure.send_event) {
      Carry(rules_.Take(wm::FrameConfigured{event.xconfigure.x, event.xconfigure.y, event.xconfigure.width,
                                                  event.xconfigure.height, event.xconfigure.border_width}));
    }
    return true;
  }
  if (event.xany.window != window_) return false;
  switch (event.type) {
    case ConfigureNotify: {
      const XConfigureEvent& c = event.xconfigure;
      // Of the window itself, not of one that a client's event names instead.
      if (c.window != window_) return true;
      const bool synthetic = c.send_event != 0;
      const ScreenSize screen = x_.Screen();
      Carry(rules_.Take(wm::Configured{c.x, c.y, c.width, c.height, c.border_width, synthetic,
                                       synthetic && !x_.ManagerRuns(), screen.w, screen.h}));
      return true;
    }
    case MapNotify:
      Carry(rules_.Take(wm::Mapped{}));
      return true;
    case UnmapNotify:
      Carry(rules_.Take(wm::Unmapped{}));
      return true;
    case ReparentNotify:
      Reparented(event.xreparent.parent, event.xreparent.x, event.xreparent.y);
      return true;
    case PropertyNotify:
      if (event.xproperty.atom == x_.AtomId(AtomName::WmState)) {
        if (Withdrawn()) Carry(rules_.Take(wm::Withdrawn{}));
        return true;
      }
      if (event.xproperty.atom != x_.AtomId(AtomName::NetWmState)) return false;
      ReadState();
      return true;
    default:
      return false;
  }
}

void ManagerContract::Reparented(XWindowId parent, int x, int y) {
  if (frame_ != 0) loop_.Remove(frame_);
  frame_ = 0;
  if (parent == x_.Root()) {
    Carry(rules_.Take(wm::Reparented{true, x, y, false}));
    return;
  }
  // The frame tells of its own moves once the program listens to it; whether it
  // stands on the root itself decides whether its place is on the screen. The
  // manager may have taken it away again meanwhile.
  bool on_root = false;
  x_.Tolerating([&] {
    XSelectInput(x_.Dpy(), parent, StructureNotifyMask);
    Window root = None;
    Window grandparent = None;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(x_.Dpy(), parent, &root, &grandparent, &children, &count) != 0) {
      on_root = grandparent == x_.Root();
      if (children != nullptr) XFree(children);
    }
  });
  frame_ = parent;
  loop_.Add(frame_, target_);
  Carry(rules_.Take(wm::Reparented{false, x, y, on_root}));
}

void ManagerContract::ReadState() {
  std::vector<unsigned long> items = x_.ReadItems(window_, AtomName::NetWmState, XA_ATOM, kMostStates);
  wm::StateRead state;
  state.skips = Lists(items, x_.AtomId(AtomName::NetWmStateSkipTaskbar)) &&
                Lists(items, x_.AtomId(AtomName::NetWmStateSkipPager));
  state.enlarging = Lists(items, x_.AtomId(AtomName::NetWmStateMaximizedVert)) ||
                    Lists(items, x_.AtomId(AtomName::NetWmStateMaximizedHorz)) ||
                    Lists(items, x_.AtomId(AtomName::NetWmStateFullscreen));
  state.items = std::move(items);
  Carry(rules_.Take(state));
}

bool ManagerContract::Withdrawn() const {
  // WM_STATE: the state, then the icon window; 0 is WithdrawnState.
  const std::vector<unsigned long> state =
      x_.ReadItems(window_, AtomName::WmState, x_.AtomId(AtomName::WmState), 2);
  return state.empty() || state.front() == 0;
}

ScreenPoint ManagerContract::Where() {
  Carry(rules_.Take(wm::PlaceNeeded{}));
  const WindowBox home = rules_.Home();
  return rules_.ReportedAt().value_or(ScreenPoint{home.x, home.y});
}

void ManagerContract::Carry(const std::vector<wm::Request>& requests) {
  const auto id = [this](AtomName name) { return static_cast<long>(x_.AtomId(name)); };
  for (const wm::Request& request : requests) {
    switch (request.ask) {
      case wm::Ask::Configure: {
        // With static gravity the manager puts the window's outer corner where asked.
        XWindowChanges changes{};
        changes.x = request.box.x - request.border;
        changes.y = request.box.y - request.border;
        changes.width = request.box.w;
        changes.height = request.box.h;
        XConfigureWindow(x_.Dpy(), window_, CWX | CWY | CWWidth | CWHeight, &changes);
        break;
      }
      case wm::Ask::SizeHints:
        SetFixedSize(x_, window_, request.box, user_place_);
        break;
      case wm::Ask::DropStates:
        // One request names at most two states: the two maximised ones, then full screen.
        x_.SendToManager(window_, AtomName::NetWmState,
                         {kRemoveState, id(AtomName::NetWmStateMaximizedVert), id(AtomName::NetWmStateMaximizedHorz),
                          kNormalApplication, 0});
        x_.SendToManager(window_, AtomName::NetWmState,
                         {kRemoveState, id(AtomName::NetWmStateFullscreen), 0, kNormalApplication, 0});
        break;
      case wm::Ask::SkipStates:
        x_.SendToManager(window_, AtomName::NetWmState,
                         {kAddState, id(AtomName::NetWmStateSkipTaskbar), id(AtomName::NetWmStateSkipPager),
                          kNormalApplication, 0});
        break;
      case wm::Ask::QueryPlace: {
        int x = 0;
        int y = 0;
        Window child = None;
        if (XTranslateCoordinates(x_.Dpy(), window_, x_.Root(), 0, 0, &x, &y, &child) != 0) {
          // The answer is the server's now: every event it sent before is read by
          // the time the answer is, and one about the window or its frame still to
          // be handled tells of a change the answer already holds. A manager's own
          // report tells where the window already stands, no change.
          const bool changed = loop_.Queued([this](const XEvent& e) {
            const bool ours = e.xany.window == window_ || (frame_ != 0 && e.xany.window == frame_);
            return ours && ((e.type == ConfigureNotify && e.xconfigure.send_event == 0) || e.type == ReparentNotify);
          });
          Carry(rules_.Take(wm::PlaceRead{{x, y}, changed}));
        }
        break;
      }
      case wm::Ask::Withdraw:
        XWithdrawWindow(x_.Dpy(), window_, DefaultScreen(x_.Dpy()));
        // A window no manager took on has nothing to wait for.
        if (Withdrawn()) Carry(rules_.Take(wm::Withdrawn{}));
        break;
      case wm::Ask::Map:
        SetStatesBeforeMap(x_, window_, !user_place_);
        XMapWindow(x_.Dpy(), window_);
        break;
      case wm::Ask::TakeFocus:
        // The window is the program's own and the program had the focus in its box,
        // as ICCCM allows; a window the manager unmapped meanwhile refuses it.
        x_.Tolerating([&] { XSetInputFocus(x_.Dpy(), window_, RevertToParent, request.time); });
        break;
    }
  }
  x_.Flush();
}

}  // namespace deskcalc
