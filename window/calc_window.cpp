#include "window/calc_window.h"

#include <cstdlib>
#include <utility>

#include <X11/Xlib.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "window/close_keys.h"
#include "window/desktop_scale.h"
#include "window/display_scale.h"
#include "window/hold_watch.h"
#include "window/shape.h"
#include "window/window_region.h"
#include "window/wm_properties.h"
#include "window/x_connection.h"

namespace deskcalc {

namespace {

constexpr long kRemoveState = 0;  // _NET_WM_STATE_REMOVE
constexpr long kAddState = 1;     // _NET_WM_STATE_ADD
constexpr long kMoveResizeMove = 8;  // _NET_WM_MOVERESIZE_MOVE
constexpr long kLeftButton = 1;
constexpr long kNormalApplication = 1;  // the source of a request: an application

constexpr long kEvents = ExposureMask | ButtonPressMask | ButtonReleaseMask | ButtonMotionMask | KeyPressMask |
                         EnterWindowMask | LeaveWindowMask | StructureNotifyMask | PropertyChangeMask;

XWindowId MakeWindow(const XConnection& x, const WindowBox& place) {
  XSetWindowAttributes attributes{};
  attributes.event_mask = kEvents;
  // Nothing is painted by the server: the face covers the window exactly.
  attributes.background_pixmap = None;
  attributes.bit_gravity = NorthWestGravity;
  return XCreateWindow(x.Dpy(), x.Root(), place.x, place.y, static_cast<unsigned>(place.w),
                       static_cast<unsigned>(place.h), 0, CopyFromParent, InputOutput, CopyFromParent,
                       CWEventMask | CWBackPixmap | CWBitGravity, &attributes);
}

WindowBox StartPlace(const XConnection& x, int scale) {
  const layout::PixelRect place = KeptOnScreen(layout::ToPixels(layout::kWindow, scale), x.Screen());
  return {place.x, place.y, place.w, place.h};
}

bool Lists(const std::vector<unsigned long>& items, XAtomId atom) {
  for (const unsigned long item : items) {
    if (item == atom) return true;
  }
  return false;
}

}  // namespace

CalcWindow::CalcWindow(XConnection& x, EventLoop& loop)
    : x_(x),
      loop_(loop),
      scale_(ReadScale(x)),
      face_at_(StartPlace(x, scale_)),
      window_(MakeWindow(x, face_at_)),
      pictures_(std::make_unique<PictureSet>(x, scale_)),
      place_(x, window_, face_at_),
      keeper_(face_at_),
      wanted_(face_at_) {
  for (std::size_t row = 0; row < layout::kKeys.size(); ++row) {
    // Some pressed faces start shown but covered by their normal face.
    pressed_faces_[row].shown = keypad_.Faces(row).pressed_shown;
  }
  close_down_.shown = false;
  PlaceControls();
  loop_.Add(window_, *this);
  loop_.Add(x_.Root(), *this);
}

CalcWindow::~CalcWindow() {
  loop_.Remove(window_);
  loop_.Remove(x_.Root());
}

void CalcWindow::PlaceControls() {
  const PictureSet& pictures = *pictures_;
  face_ = {0, 0, &pictures.Face(), true};
  readout_.Place(layout::ToPixels(layout::kReadout, scale_), scale_);
  const layout::PixelRect strip = layout::ToPixels(layout::kTitleStrip, scale_);
  title_ = {strip.x, strip.y, &pictures.TitleStrip(), true};
  const layout::PixelRect box = layout::ToPixels(layout::kCloseBox, scale_);
  close_down_ = {strip.x + box.x, strip.y + box.y, &pictures.CloseDown(), close_down_.shown};
  close_up_ = {strip.x + box.x, strip.y + box.y, &pictures.CloseUp(), close_up_.shown};
  for (std::size_t row = 0; row < layout::kKeys.size(); ++row) {
    const layout::PixelRect place = layout::ToPixels(layout::kKeys[row].place, scale_);
    pressed_faces_[row] = {place.x, place.y, &pictures.KeyFace(row, true), pressed_faces_[row].shown};
    normal_faces_[row] = {place.x, place.y, &pictures.KeyFace(row, false), normal_faces_[row].shown};
  }
}

void CalcWindow::ShowAtStart() {
  const WindowBox place = place_.Seen();
  // The root reports changes of its properties (the desktop's resources) and of
  // its size (RandR).
  XSelectInput(x_.Dpy(), x_.Root(), PropertyChangeMask | StructureNotifyMask);
  // The window manager must meet the window already rounded and marked.
  x_.GrabServer();
  SetCalculatorProperties(x_, window_, place);
  ApplyWindowShape();
  XMapWindow(x_.Dpy(), window_);
  x_.UngrabServer();
}

void CalcWindow::DrawAll() {
  face_.Draw(window_);
  title_.Draw(window_);
  close_down_.Draw(window_);
  close_up_.Draw(window_);
  for (std::size_t row = 0; row < layout::kKeys.size(); ++row) {
    pressed_faces_[row].Draw(window_);
    normal_faces_[row].Draw(window_);
  }
  readout_.Draw(window_);
}

// The server itself repaints whatever a new shape uncovers; the same shape again
// uncovers nothing, so nothing is repainted and nothing flashes.
void CalcWindow::ApplyWindowShape() {
  ApplyShape(x_, window_, WindowRegion(scale_));
  x_.Flush();
}

void CalcWindow::Handle(const XEvent& event) {
  if (event.xany.window == x_.Root()) {
    RootEvent(event);
    return;
  }
  // The X server throws a held button's release away when the window is unmapped
  // (another desktop, minimised, or unmapped by anyone) and no later event brings
  // it: then the held control goes back to rest without being performed, and the
  // next click acts on whatever lies under the pointer.
  if (Holding() && ReleaseLost(event, window_, hold_button_)) DropHold();
  switch (event.type) {
    case Expose:
      if (event.xexpose.count == 0) DrawAll();
      OwnEvent(event);
      return;
    case ButtonPress:
      if (!alert_.IsOpen()) Press(event);
      return;
    case ButtonRelease:
      if (!alert_.IsOpen()) Release(event);
      return;
    case MotionNotify:
      Moved(event);
      return;
    case KeyPress:
      KeyPressed(event);
      return;
    case ClientMessage:
      // The window manager's close, at any time, the message box open or not.
      if (event.xclient.message_type == x_.AtomId(AtomName::WmProtocols) &&
          static_cast<XAtomId>(event.xclient.data.l[0]) == x_.AtomId(AtomName::WmDeleteWindow)) {
        EndProgram();
      }
      return;
    default:
      OwnEvent(event);
      return;
  }
}

void CalcWindow::OwnEvent(const XEvent& event) {
  const XAtomId state = x_.AtomId(AtomName::NetWmState);
  if (event.type == PropertyNotify) {
    // Of a run of state changes, the last one is read.
    if (event.xproperty.atom != state || loop_.Queued(window_, PropertyNotify, state)) return;
    ReadState();
  } else if (!place_.See(event)) {
    return;
  }
  // The manager has finished for now once no further report of it waits.
  if (!loop_.Queued(window_, ConfigureNotify) && !loop_.Queued(window_, PropertyNotify, state)) Settle();
}

void CalcWindow::ReadState() {
  const std::vector<unsigned long> state = x_.ReadItems(window_, AtomName::NetWmState, XA_ATOM, 64);
  const bool enlarging = Lists(state, x_.AtomId(AtomName::NetWmStateMaximizedVert)) ||
                         Lists(state, x_.AtomId(AtomName::NetWmStateMaximizedHorz)) ||
                         Lists(state, x_.AtomId(AtomName::NetWmStateFullscreen));
  const bool skips = Lists(state, x_.AtomId(AtomName::NetWmStateSkipTaskbar));
  // Asked for again once for each state the manager leaves without it.
  const bool ask_skip = !skips && place_.Viewable() && state != skip_asked_for_;
  state_changed_ = state_changed_ || enlarging != enlarging_ || ask_skip;
  enlarging_ = enlarging;
  if (!ask_skip) return;
  // The manager dropped it (some do on a full-screen request); a manager that does
  // not keep that state leaves it to the window, which writes it back itself for the
  // task bars that read it.
  skip_asked_for_ = state;
  const XAtomId skip = x_.AtomId(AtomName::NetWmStateSkipTaskbar);
  if (x_.ManagerSupports(AtomName::NetWmStateSkipTaskbar)) {
    x_.SendToManager(window_, AtomName::NetWmState, {kAddState, static_cast<long>(skip), 0, kNormalApplication, 0});
  } else {
    XChangeProperty(x_.Dpy(), window_, x_.AtomId(AtomName::NetWmState), XA_ATOM, 32, PropModeAppend,
                    reinterpret_cast<const unsigned char*>(&skip), 1);
  }
}

void CalcWindow::Settle() {
  if (!place_.Viewable()) return;
  const WindowBox before = keeper_.Home();
  const KeeperAnswer answer = keeper_.Settled(place_.Seen(), enlarging_, state_changed_);
  state_changed_ = false;
  if (keeper_.Home() != before) wanted_ = keeper_.Home();  // moved by the user
  const WindowBox seen = place_.Seen();
  face_at_ = {seen.x, seen.y, keeper_.Home().w, keeper_.Home().h};
  if (answer.drop_states) {
    // One request names at most two states: the two maximised ones, then full screen.
    x_.SendToManager(window_, AtomName::NetWmState,
                     {kRemoveState, static_cast<long>(x_.AtomId(AtomName::NetWmStateMaximizedVert)),
                      static_cast<long>(x_.AtomId(AtomName::NetWmStateMaximizedHorz)), kNormalApplication, 0});
    x_.SendToManager(window_, AtomName::NetWmState,
                     {kRemoveState, static_cast<long>(x_.AtomId(AtomName::NetWmStateFullscreen)), 0,
                      kNormalApplication, 0});
  }
  if (answer.ask) {
    place_.Ask(*answer.ask);
  } else if (std::exchange(screen_changed_, false)) {
    KeepReachable();
  }
  x_.Flush();
}

void CalcWindow::RootEvent(const XEvent& event) {
  switch (event.type) {
    case PropertyNotify:
      x_.RootPropertyChanged(event.xproperty.atom);
      if (event.xproperty.atom == XA_RESOURCE_MANAGER) ResourcesChanged();
      return;
    case ConfigureNotify:
      x_.ScreenResized({event.xconfigure.width, event.xconfigure.height});
      if (!loop_.Queued(x_.Root(), ConfigureNotify)) ScreenChanged();
      return;
    default:
      return;
  }
}

void CalcWindow::ResourcesChanged() {
  // A desktop may write its resources in many pieces: read once they are all in,
  // counting those the server has told of by now.
  const auto more = [this] { return loop_.Queued(x_.Root(), PropertyNotify, XA_RESOURCE_MANAGER); };
  if (more()) return;
  x_.Sync();
  if (more()) return;
  Rescale(ReadScale(x_));
}

void CalcWindow::ScreenChanged() {
  const int scale = ReadScale(x_);
  if (scale != scale_) {
    Rescale(scale);
    return;
  }
  KeepReachable();
  // The manager may move the window for the new screen too: its answer is weighed
  // the same way once it comes.
  screen_changed_ = true;
}

void CalcWindow::KeepReachable() {
  // A window left wholly off the screen, or with its title strip above the work
  // area, comes back onto it, moved as little as needed.
  const WindowBox seen = place_.Seen();
  const ScreenSize screen = x_.Screen();
  const layout::PixelRect area = x_.WorkArea();
  const bool off = seen.x >= screen.w || seen.y >= screen.h || seen.x + seen.w <= 0 || seen.y + seen.h <= 0;
  if (!off && seen.y >= area.y) return;
  const layout::PixelRect kept = KeptWithin({seen.x, seen.y, seen.w, seen.h}, area);
  place_.Ask(keeper_.AskFor({kept.x, kept.y, seen.w, seen.h}));
}

void CalcWindow::Rescale(int scale) {
  if (scale == scale_) return;
  const layout::PixelRect size = layout::ToPixels(layout::kWindow, scale);
  wanted_ = {wanted_.x * scale / scale_, wanted_.y * scale / scale_, size.w, size.h};
  const layout::PixelRect kept = KeptWithin({wanted_.x, wanted_.y, size.w, size.h}, x_.WorkArea());
  const WindowBox place{kept.x, kept.y, kept.w, kept.h};
  // The old pictures go once nothing draws them any more.
  std::unique_ptr<PictureSet> old = std::exchange(pictures_, std::make_unique<PictureSet>(x_, scale));
  scale_ = scale;
  // The new shape first, so that no unshaped corner of the new size ever shows.
  ApplyWindowShape();
  SetFixedSize(x_, window_, place, true);
  place_.Ask(keeper_.Resized(place));
  face_at_ = place;
  PlaceControls();
  DrawAll();
  // A drag of the window's own goes on from here, in the new scale.
  if (self_move_.active) self_move_ = {true, pointer_x_, pointer_y_, place.x, place.y};
  alert_.Rescale();
  x_.Flush();
}

void CalcWindow::Press(const XEvent& event) {
  const XButtonEvent& press = event.xbutton;
  if (IsWheel(press.button)) return;
  pointer_x_ = press.x_root;
  pointer_y_ = press.y_root;
  // While a key or the close box is held, every button goes to it, as to a control
  // holding the mouse: a held key ignores further presses, the close box all but the left.
  if (Holding()) return;
  const MouseButton button = FromXButton(press.button);
  if (close_up_.shown && close_up_.Contains(press.x, press.y)) {
    close_box_.Press(button);
    if (close_box_.Pressed()) hold_button_ = press.button;
    return;
  }
  for (std::size_t row = 0; row < layout::kKeys.size(); ++row) {
    if (normal_faces_[row].shown && normal_faces_[row].Contains(press.x, press.y)) {
      keypad_.Press(row);
      hold_button_ = press.button;
      return;
    }
  }
  // A left press starts a move; the other buttons do nothing on the strip.
  if (title_.Contains(press.x, press.y) && button == MouseButton::Left) {
    hold_button_ = press.button;
    BeginMove(press.x_root, press.y_root);
  }
}

void CalcWindow::Release(const XEvent& event) {
  const XButtonEvent& release = event.xbutton;
  if (IsWheel(release.button)) return;
  // The release goes to the control that took the press, wherever the pointer is.
  const std::size_t row = keypad_.HeldRow();
  if (row < layout::kKeys.size()) {
    keypad_.Release(row);
  } else if (close_box_.Pressed()) {
    close_box_.Release(FromXButton(release.button));
  } else {
    self_move_.active = false;
  }
}

void CalcWindow::Moved(const XEvent& event) {
  const XMotionEvent& motion = event.xmotion;
  pointer_x_ = motion.x_root;
  pointer_y_ = motion.y_root;
  if (!self_move_.active) return;
  const WindowBox seen = place_.Seen();
  place_.Ask(keeper_.AskFor({self_move_.window_x + motion.x_root - self_move_.pointer_x,
                              self_move_.window_y + motion.y_root - self_move_.pointer_y, seen.w, seen.h}));
}

void CalcWindow::KeyPressed(const XEvent& event) {
  const unsigned long keysym = XLookupKeysym(const_cast<XKeyEvent*>(&event.xkey), 0);
  if (EndsProgram(keysym == XK_F4, ShiftStateOf(event.xkey.state))) EndProgram();
  // Every other key is ignored, but for those that dismiss an open message box.
  alert_.KeyOnOwner(keysym);
}

void CalcWindow::BeginMove(int root_x, int root_y) {
  if (x_.ManagerSupports(AtomName::NetWmMoveResize)) {
    // The press's grab must go, or the manager cannot take the pointer.
    XUngrabPointer(x_.Dpy(), CurrentTime);
    x_.SendToManager(window_, AtomName::NetWmMoveResize,
                     {root_x, root_y, kMoveResizeMove, kLeftButton, kNormalApplication});
    x_.Flush();
    return;
  }
  const WindowBox seen = place_.Seen();
  self_move_ = {true, root_x, root_y, seen.x, seen.y};
}

bool CalcWindow::Holding() const {
  return keypad_.HeldRow() < layout::kKeys.size() || close_box_.Pressed() || self_move_.active;
}

void CalcWindow::DropHold() {
  keypad_.Cancel();
  close_box_.Cancel();
  self_move_.active = false;
}

void CalcWindow::FacesChanged(std::size_t row) {
  const KeyFaces faces = keypad_.Faces(row);
  PictureBox& pressed = pressed_faces_[row];
  PictureBox& normal = normal_faces_[row];
  pressed.shown = faces.pressed_shown;
  normal.shown = faces.normal_shown;
  // The two lie at one place, so the one seen is all there is to draw.
  if (normal.shown) {
    normal.Draw(window_);
  } else if (pressed.shown) {
    pressed.Draw(window_);
  }
  x_.Flush();
}

void CalcWindow::Perform(Key key) {
  calculator_.Press(key);
  readout_.Draw(window_);
  x_.Flush();
}

void CalcWindow::CloseBoxChanged() {
  // Once pressed, the pressed face stays shown beneath the normal one.
  const bool pressed = close_box_.Pressed();
  close_down_.shown = pressed || close_down_.shown;
  close_up_.shown = !pressed;
  (pressed ? close_down_ : close_up_).Draw(window_);
  x_.Flush();
}

void CalcWindow::EndProgram() { std::_Exit(0); }

}  // namespace deskcalc
