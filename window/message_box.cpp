#include "window/message_box.h"

#include <algorithm>

#include <X11/Xlib.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "art/pictures.h"
#include "layout/message_places.h"
#include "window/close_keys.h"
#include "window/display_scale.h"
#include "window/glyph_painter.h"
#include "window/hold_watch.h"
#include "window/message_layout.h"
#include "window/wm_properties.h"
#include "window/x_connection.h"

namespace deskcalc {

namespace {

bool DismissKey(unsigned long keysym) {
  return keysym == XK_Return || keysym == XK_KP_Enter || keysym == XK_space || keysym == XK_Escape;
}

// Room for the least frame a window manager draws, until it names its own: a
// title bar above, a line on every other side.
constexpr std::array<int, 4> kLeastFrame = {1, 1, 20, 1};

constexpr long kEvents = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask |
                         EnterWindowMask | LeaveWindowMask | StructureNotifyMask | PropertyChangeMask;

}  // namespace

MessageBox::Pictures::Pictures(const XConnection& x, int scale)
    : face(x, art::MessageFace(), scale),
      icon(x, art::Exclamation(), scale),
      ok_up(x, art::OkFace(false), scale),
      ok_down(x, art::OkFace(true), scale) {}

MessageBox::~MessageBox() {
  if (window_ != 0) XDestroyWindow(x_.Dpy(), window_);
}

layout::PixelRect MessageBox::Allowed(int w, int h) const {
  const std::array<int, 4> frame = frame_.value_or(kLeastFrame);
  const layout::PixelRect area = x_.WorkArea();
  return {area.x + frame[0], area.y + frame[2], std::max(0, area.w - frame[0] - frame[1] - w),
          std::max(0, area.h - frame[2] - frame[3] - h)};
}

WindowBox MessageBox::PlaceOverOwner() const {
  const layout::PixelRect size = layout::ToPixels(layout::kMessageBox, scale_);
  const WindowBox owner = owner_.Place();
  const layout::PixelRect allowed = Allowed(size.w, size.h);
  // Centred over the calculator, then moved as little as keeps it and its frame
  // on the work area.
  const layout::PixelRect kept =
      KeptWithin({owner.x + (owner.w - size.w) / 2, owner.y + (owner.h - size.h) / 2, 0, 0}, allowed);
  return {kept.x, kept.y, size.w, size.h};
}

void MessageBox::Show(std::string_view text, std::string_view title) {
  scale_ = owner_.Scale();
  glyphs_ = LayOutMessage(text);
  pictures_ = std::make_unique<Pictures>(x_, scale_);
  showing_ = Showing{};
  const WindowBox place = PlaceOverOwner();
  Display* display = x_.Dpy();

  XSetWindowAttributes attributes{};
  attributes.event_mask = kEvents;
  attributes.bit_gravity = NorthWestGravity;
  attributes.background_pixmap = None;
  window_ = XCreateWindow(display, x_.Root(), place.x, place.y, static_cast<unsigned>(place.w),
                          static_cast<unsigned>(place.h), 0, CopyFromParent, InputOutput, CopyFromParent,
                          CWEventMask | CWBitGravity | CWBackPixmap, &attributes);
  place_.emplace(x_, window_, place);
  placer_.emplace(ScreenPoint{place.x, place.y});
  loop_.Add(window_, *this);
  const std::string title_text(title);
  // The frame the manager will draw round it, told back as _NET_FRAME_EXTENTS by a
  // manager that offers it, keeps its placing on the work area frame and all.
  x_.SendToManager(window_, AtomName::NetRequestFrameExtents, {0, 0, 0, 0, 0});
  // The window manager must meet the box already marked as the calculator's dialog.
  x_.GrabServer();
  SetMessageBoxProperties(x_, window_, owner_.Id(), place, title_text.c_str());
  XMapWindow(display, window_);
  x_.UngrabServer();

  loop_.RunUntil([this] { return showing_.dismissed; });

  loop_.Remove(window_);
  XDestroyWindow(display, window_);
  XFlush(display);
  window_ = 0;
  place_.reset();
  placer_.reset();
  pictures_.reset();
}

void MessageBox::KeyOnOwner(unsigned long keysym) {
  if (IsOpen() && DismissKey(keysym)) showing_.dismissed = true;
}

void MessageBox::Rescale() {
  if (!IsOpen() || owner_.Scale() == scale_) return;
  scale_ = owner_.Scale();
  pictures_ = std::make_unique<Pictures>(x_, scale_);
  const WindowBox place = PlaceOverOwner();
  // The window manager is told the new fixed size before it is asked for it.
  SetFixedSize(x_, window_, place, false);
  place_->Ask(place);
  // Asked once: what the manager makes of it stands.
  placer_.reset();
  Draw();
}

void MessageBox::Draw() {
  pictures_->face.Draw(window_, 0, 0);
  const layout::PixelRect icon = layout::ToPixels(layout::kMessageIcon, scale_);
  pictures_->icon.Draw(window_, icon.x, icon.y);
  const layout::PixelRect text = layout::ToPixels(layout::kMessageText, scale_);
  PaintGlyphs(x_, window_, glyphs_, text.x, text.y, scale_);
  DrawOk();
  if (!showing_.shown_at) {
    // Where the pointer stands as the box first shows: a press there, before it
    // moves, is the end of a click that began before the box.
    Window root = None;
    Window child = None;
    int root_x = 0;
    int root_y = 0;
    int x = 0;
    int y = 0;
    unsigned buttons = 0;
    if (XQueryPointer(x_.Dpy(), window_, &root, &child, &root_x, &root_y, &x, &y, &buttons) != 0) {
      showing_.shown_at.emplace(x, y);
    }
    showing_.ok.Shown();
  }
}

void MessageBox::DrawOk() {
  const layout::PixelRect ok = layout::ToPixels(layout::kMessageOk, scale_);
  (showing_.ok.ShowsPressed() ? pictures_->ok_down : pictures_->ok_up).Draw(window_, ok.x, ok.y);
}

void MessageBox::Pointer(const XEvent& event) {
  const bool was_pressed = showing_.ok.ShowsPressed();
  switch (event.type) {
    case ButtonPress:
      if (IsWheel(event.xbutton.button)) return;
      if (!showing_.ok.Held()) showing_.held_button = event.xbutton.button;
      showing_.ok.Press(FromXButton(event.xbutton.button), OnOkButton(event.xbutton.x, event.xbutton.y, scale_));
      break;
    case ButtonRelease:
      if (IsWheel(event.xbutton.button)) return;
      if (showing_.ok.Release(FromXButton(event.xbutton.button),
                              OnOkButton(event.xbutton.x, event.xbutton.y, scale_))) {
        showing_.dismissed = true;
      }
      break;
    case MotionNotify:
      showing_.pointer_moved = showing_.pointer_moved || !showing_.shown_at ||
                               event.xmotion.x != showing_.shown_at->first ||
                               event.xmotion.y != showing_.shown_at->second;
      showing_.ok.Move(OnOkButton(event.xmotion.x, event.xmotion.y, scale_), showing_.pointer_moved);
      break;
    default:
      return;
  }
  if (showing_.ok.ShowsPressed() != was_pressed) DrawOk();
}

void MessageBox::Handle(const XEvent& event) {
  if (showing_.ok.Held() && ReleaseLost(event, window_, showing_.held_button)) {
    showing_.ok.Cancel();
    DrawOk();
  }
  switch (event.type) {
    case Expose:
      if (event.xexpose.count == 0) Draw();
      if (place_ && place_->See(event) && !loop_.Queued(window_, ConfigureNotify)) Settle();
      return;
    case ButtonPress:
    case ButtonRelease:
    case MotionNotify:
      Pointer(event);
      return;
    case KeyPress: {
      const unsigned long keysym = XLookupKeysym(const_cast<XKeyEvent*>(&event.xkey), 0);
      if (EndsProgram(keysym == XK_F4, ShiftStateOf(event.xkey.state))) owner_.EndProgram();
      if (DismissKey(keysym)) showing_.dismissed = true;
      return;
    }
    case ClientMessage:
      // The window manager's close.
      if (event.xclient.message_type == x_.AtomId(AtomName::WmProtocols) &&
          static_cast<XAtomId>(event.xclient.data.l[0]) == x_.AtomId(AtomName::WmDeleteWindow)) {
        showing_.dismissed = true;
      }
      return;
    case PropertyNotify:
      if (event.xproperty.atom == x_.AtomId(AtomName::NetFrameExtents)) ReadFrame();
      return;
    default:
      if (place_ && place_->See(event) && !loop_.Queued(window_, ConfigureNotify)) Settle();
      return;
  }
}

void MessageBox::ReadFrame() {
  const std::vector<unsigned long> extents = x_.ReadItems(window_, AtomName::NetFrameExtents, XA_CARDINAL, 4);
  if (extents.size() != 4) return;
  std::array<int, 4> frame{};
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<int>(std::min(extents[i], 4096UL));
  frame_ = frame;
}

void MessageBox::Settle() {
  // Only where the manager put the box once it has taken it on and shown it.
  if (!placer_ || !place_->Viewable()) return;
  const WindowBox seen = place_->Seen();
  const layout::PixelRect size = layout::ToPixels(layout::kMessageBox, scale_);
  const std::optional<ScreenPoint> ask = placer_->Settled({seen.x, seen.y}, Allowed(size.w, size.h));
  // A manager that took the room of its border off the box is asked once for its size.
  const bool resize = (seen.w != size.w || seen.h != size.h) && !showing_.resize_asked;
  showing_.resize_asked = showing_.resize_asked || resize;
  if (ask || resize) place_->Ask({ask ? ask->x : seen.x, ask ? ask->y : seen.y, size.w, size.h});
}

}  // namespace deskcalc
