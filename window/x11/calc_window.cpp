#include "window/x11/calc_window.h"

#include <cstdlib>
#include <utility>

#include <X11/Xlib.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include "window/x11/desktop_scale.h"
#include "window/model/display_scale.h"
#include "window/x11/shape.h"
#include "window/model/window_region.h"
#include "window/x11/window_events.h"
#include "window/x11/wm_properties.h"
#include "window/x11/x_connection.h"
#include "window/x11/x_errors.h"

namespace deskcalc {

namespace {

constexpr long kMoveResizeMove = 8;  // _NET_WM_MOVERESIZE_MOVE
constexpr long kLeftButton = 1;
constexpr long kNormalApplication = 1;  // the source of a request: an application

constexpr long kEvents = ExposureMask | ButtonPressMask | ButtonReleaseMask | ButtonMotionMask | KeyPressMask |
                         EnterWindowMask | LeaveWindowMask | StructureNotifyMask | PropertyChangeMask;

XWindowId MakeWindow(const XConnection& x, const WindowBox& place) {
  return x.MakeWindow(place.x, place.y, place.w, place.h, kEvents);
}

WindowBox StartPlace(const XConnection& x, int scale) {
  const layout::PixelRect place = KeptOnScreen(layout::ToPixels(layout::kWindow, scale), x.Screen());
  return {place.x, place.y, place.w, place.h};
}

bool Resources(const XConnection& x, const XEvent& event) {
  const XAtomId atom = event.xproperty.atom;
  return (event.xany.window == x.FirstRoot() && atom == XA_RESOURCE_MANAGER) ||
         (event.xany.window == x.Root() && atom == x.AtomId(AtomName::ScreenResources));
}

}  // namespace

CalcWindow::CalcWindow(XConnection& x, EventLoop& loop)
    : x_(x),
      loop_(loop),
      scale_(desktop_scale_.ReadAtStart(x)),
      window_(MakeWindow(x, StartPlace(x, scale_))),
      pictures_(std::make_unique<PictureSet>(x, scale_)),
      contract_(x, loop, *this, window_, StartPlace(x, scale_), true),
      wanted_(contract_.Home()) {
  PlaceControls();
  // Gone under the program, by another client's hand, the calculator ends as if closed.
  EndQuietlyWhenGone(window_);
  loop_.Add(window_, *this);
  loop_.Add(x_.Root(), *this);
  loop_.Add(x_.FirstRoot(), *this);
}

CalcWindow::~CalcWindow() {
  if (watched_check_ != 0) loop_.Remove(watched_check_);
  loop_.Remove(window_);
  loop_.Remove(x_.Root());
  loop_.Remove(x_.FirstRoot());
}

void CalcWindow::PlaceControls() {
  const PictureSet& pictures = *pictures_;
  face_ = {0, 0, &pictures.Face()};
  readout_.Place(layout::ToPixels(layout::kReadout, scale_), scale_);
  const layout::PixelRect strip = layout::ToPixels(layout::kTitleStrip, scale_);
  const layout::PixelRect box = layout::ToPixels(layout::kCloseBox, scale_);
  close_down_ = {strip.x + box.x, strip.y + box.y, &pictures.CloseDown()};
  close_up_ = {strip.x + box.x, strip.y + box.y, &pictures.CloseUp()};
  for (std::size_t row = 0; row < layout::kKeys.size(); ++row) {
    const layout::PixelRect place = layout::ToPixels(layout::kKeys[row].place, scale_);
    pressed_faces_[row] = {place.x, place.y, &pictures.KeyFace(row, true)};
    normal_faces_[row] = {place.x, place.y, &pictures.KeyFace(row, false)};
  }
}

void CalcWindow::ShowAtStart() {
  const WindowBox place = contract_.Home();
  // The root reports changes of its properties (the desktop's resources) and of
  // its size (RandR).
  XSelectInput(x_.Dpy(), x_.Root(), PropertyChangeMask | StructureNotifyMask);
  // On another screen, the display's resources are on the first screen's root.
  if (x_.FirstRoot() != x_.Root()) XSelectInput(x_.Dpy(), x_.FirstRoot(), PropertyChangeMask);
  // The face is the window's background: the server paints it as it maps the
  // window, without waiting for the program.
  SetFaceBackground();
  // The window manager must meet the window already rounded and marked.
  x_.GrabServer();
  SetCalculatorProperties(x_, window_, place);
  ApplyWindowShape();
  XMapWindow(x_.Dpy(), window_);
  x_.UngrabServer();
  // While the manager takes the window: the atoms its answers and later requests name.
  x_.AskLaterAtoms();
}

void CalcWindow::SetFaceBackground() {
  XSetWindowBackgroundPixmap(x_.Dpy(), window_, pictures_->Face().ServerPixmap());
}

void CalcWindow::DrawAll() {
  face_.Draw(window_);
  DrawOverFace();
}

void CalcWindow::DrawOverFace() {
  // The face is the window at rest, its title strip, close box, keys and the
  // readout's "0." among it: only what differs from rest is drawn over it, and
  // the readout's box, always the last thing drawn.
  const CloseFaces close = close_box_.Faces();
  if (!close.up_shown) close_down_.Draw(window_, close.down_shown);
  for (std::size_t row = 0; row < layout::kKeys.size(); ++row) {
    // A pressed face shown beneath its normal face cannot be seen.
    const KeyFaces faces = keypad_.Faces(row);
    if (!faces.normal_shown) pressed_faces_[row].Draw(window_, faces.pressed_shown);
  }
  readout_.DrawBox(window_);
}

// The server itself repaints whatever a new shape uncovers, and recomputes the
// window's clip even for the same shape: the shape is sent once for each scale.
void CalcWindow::ApplyWindowShape() {
  if (shaped_scale_ == scale_) return;
  shaped_scale_ = scale_;
  ApplyShape(x_, window_, WindowRegion(scale_));
}

void CalcWindow::Handle(const XEvent& event) {
  if (event.xany.window == x_.Root() || event.xany.window == x_.FirstRoot()) {
    RootEvent(event);
    return;
  }
  if (watched_check_ != 0 && event.type == DestroyNotify && event.xdestroywindow.window == watched_check_) {
    // The manager has ended: what it supported is asked again when next needed.
    loop_.Remove(watched_check_);
    watched_check_ = 0;
    x_.ManagerCheckGone();
    return;
  }
  // The X server throws a held button's release away when the window is unmapped
  // (another desktop, minimised, or unmapped by anyone) and no later event brings
  // it: then the held control goes back to rest without being performed, and the
  // next click acts on whatever lies under the pointer.
  if (const auto report = PointerReportOf(event, window_)) pointer_.Report(*report);
  const WindowBox home = contract_.Home();
  if (contract_.See(event)) {
    if (event.type == ConfigureNotify) Reported(home);
    return;
  }
  switch (event.type) {
    case Expose:
      // The server has painted the exposed parts with the face, the background.
      if (event.xexpose.count == 0) DrawOverFace();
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
      if (IsManagersClose(x_, event)) EndProgram();
      AnswerPing(x_, event);
      return;
    case DestroyNotify:
      // Another client destroyed the window, or the manager's frame around it.
      if (event.xdestroywindow.window == window_) EndProgram();
      return;
    default:
      return;
  }
}

WindowBox CalcWindow::Place() {
  const ScreenPoint at = contract_.Where();
  const WindowBox home = contract_.Home();
  return {at.x, at.y, home.w, home.h};
}

void CalcWindow::Reported(const WindowBox& home_before) {
  // A move the user made is where a scale's round trip brings the window back.
  if (contract_.Home() != home_before) wanted_ = contract_.Home();
  // The manager may move the window for a new screen too: weighed once it has.
  if (std::exchange(screen_changed_, false)) KeepReachable();
}

void CalcWindow::RootEvent(const XEvent& event) {
  switch (event.type) {
    case PropertyNotify:
      if (event.xany.window == x_.Root()) x_.RootPropertyChanged(event.xproperty.atom);
      if (Resources(x_, event)) ResourcesChanged();
      return;
    case ConfigureNotify:
      // Only the server tells the root's size (RandR changes it); any client can
      // send a ConfigureNotify of its own making.
      if (event.xconfigure.send_event || event.xconfigure.window != x_.Root()) return;
      x_.ScreenResized({event.xconfigure.width, event.xconfigure.height});
      ScreenChanged();
      return;
    default:
      return;
  }
}

void CalcWindow::ResourcesChanged() {
  // A desktop may write its resources in many pieces: read once they are all in,
  // counting those the server has told of by now.
  const auto more = [this] {
    return loop_.Queued(x_.FirstRoot(), XA_RESOURCE_MANAGER) ||
           loop_.Queued(x_.Root(), x_.AtomId(AtomName::ScreenResources));
  };
  if (more()) return;
  x_.Sync();
  if (more()) return;
  Rescale(desktop_scale_.Read(x_));
}

void CalcWindow::ScreenChanged() {
  const int scale = desktop_scale_.Read(x_);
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
  const WindowBox seen = Place();
  const ScreenSize screen = x_.Screen();
  const layout::PixelRect area = x_.WorkArea();
  const bool off = seen.x >= screen.w || seen.y >= screen.h || seen.x + seen.w <= 0 || seen.y + seen.h <= 0;
  if (!off && seen.y >= area.y) return;
  const layout::PixelRect kept = KeptReachable({seen.x, seen.y, seen.w, seen.h}, area, screen);
  contract_.Resize({kept.x, kept.y, seen.w, seen.h});
}

void CalcWindow::Rescale(int scale) {
  if (scale == scale_) return;
  const layout::PixelRect size = layout::ToPixels(layout::kWindow, scale);
  wanted_ = {wanted_.x * scale / scale_, wanted_.y * scale / scale_, size.w, size.h};
  const layout::PixelRect kept = KeptReachable({wanted_.x, wanted_.y, size.w, size.h}, x_.WorkArea(), x_.Screen());
  const WindowBox place{kept.x, kept.y, kept.w, kept.h};
  // The old pictures go once nothing draws them any more.
  std::unique_ptr<PictureSet> old = std::exchange(pictures_, std::make_unique<PictureSet>(x_, scale));
  scale_ = scale;
  // The new shape first, so that no unshaped corner of the new size ever shows.
  ApplyWindowShape();
  contract_.Resize(place);
  // What the new size uncovers from now on, the server paints with the new face.
  SetFaceBackground();
  PlaceControls();
  DrawAll();
  // A drag of the window's own goes on from here, in the new scale.
  if (pointer_.Moving()) self_move_ = {pointer_x_, pointer_y_, place.x, place.y};
  alert_.Rescale(place);
}

void CalcWindow::Press(const XEvent& event) {
  const XButtonEvent& press = event.xbutton;
  if (IsWheel(press.button)) return;
  pointer_x_ = press.x_root;
  pointer_y_ = press.y_root;
  if (pointer_.Press(press.button, press.x, press.y, scale_) == FacePointer::Took::Move) {
    BeginMove(press.x_root, press.y_root);
  }
}

void CalcWindow::Release(const XEvent& event) { pointer_.Release(event.xbutton.button); }

void CalcWindow::Moved(const XEvent& event) {
  const XMotionEvent& motion = event.xmotion;
  pointer_x_ = motion.x_root;
  pointer_y_ = motion.y_root;
  if (!pointer_.Moving()) return;
  contract_.DragTo({self_move_.window_x + motion.x_root - self_move_.pointer_x,
                    self_move_.window_y + motion.y_root - self_move_.pointer_y});
}

void CalcWindow::KeyPressed(const XEvent& event) {
  if (IsAltF4(event)) EndProgram();
  // Every other key is ignored, but for those that dismiss an open message box.
  alert_.KeyOnOwner(KeyOf(event), event.xkey.time);
}

void CalcWindow::BeginMove(int root_x, int root_y) {
  const bool handed_on = x_.ManagerSupports(AtomName::NetWmMoveResize);
  WatchManagerCheck();
  if (handed_on) {
    // The press's grab must go, or the manager cannot take the pointer.
    XUngrabPointer(x_.Dpy(), CurrentTime);
    pointer_.MoveHandedOver();
    contract_.DragStarted();
    x_.SendToManager(window_, AtomName::NetWmMoveResize,
                     {root_x, root_y, kMoveResizeMove, kLeftButton, kNormalApplication});
    return;
  }
  const WindowBox seen = Place();
  self_move_ = {root_x, root_y, seen.x, seen.y};
}

void CalcWindow::WatchManagerCheck() {
  const XWindowId check = x_.ManagerCheck();
  if (check == watched_check_) return;
  if (watched_check_ != 0) loop_.Remove(watched_check_);
  watched_check_ = 0;
  // Another client may name any window, the program's own among them, whose
  // events the program already takes otherwise.
  if (check == 0 || check == window_ || check == x_.Root() || check == x_.FirstRoot()) return;
  x_.Tolerating([&] { XSelectInput(x_.Dpy(), check, StructureNotifyMask); });
  watched_check_ = check;
  loop_.Add(watched_check_, *this);
}

void CalcWindow::FacesChanged(std::size_t row) {
  const KeyFaces faces = keypad_.Faces(row);
  // The two lie at one place, so the one seen is all there is to draw.
  if (faces.normal_shown) {
    normal_faces_[row].Draw(window_);
  } else if (faces.pressed_shown) {
    pressed_faces_[row].Draw(window_);
  }
}

void CalcWindow::Perform(Key key) {
  calculator_.Press(key);
  readout_.Draw(window_);
}

void CalcWindow::CloseBoxChanged() {
  // The two lie at one place, so the one seen is all there is to draw.
  (close_box_.Faces().up_shown ? close_up_ : close_down_).Draw(window_);
}

void CalcWindow::EndProgram() { std::_Exit(0); }

}  // namespace deskcalc
