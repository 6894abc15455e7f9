#include "window/x11/message_box.h"

#include <algorithm>

#include <X11/Xlib.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "art/pictures.h"
#include "layout/message_places.h"
#include "window/model/display_scale.h"
#include "window/x11/glyph_painter.h"
#include "window/model/message_layout.h"
#include "window/x11/window_events.h"
#include "window/x11/wm_properties.h"
#include "window/x11/x_connection.h"

namespace deskcalc {

namespace {

bool DismissKey(unsigned long keysym) {
  return keysym == XK_Return || keysym == XK_KP_Enter || keysym == XK_space || keysym == XK_Escape;
}

constexpr long kEvents = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask |
                         EnterWindowMask | LeaveWindowMask | StructureNotifyMask | PropertyChangeMask;

// A top-level window for the box with its own area at `at`, not yet mapped.
XWindowId MakeBoxWindow(const XConnection& x, const WindowBox& at) {
  return x.MakeWindow(at.x, at.y, at.w, at.h, kEvents);
}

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
  // The frame as the manager told it; none where it tells none. Another client
  // may write any numbers there: a frame that leaves no room for the box on the
  // work area, across or down, is none that way.
  std::array<int, 4> frame = frame_.value_or(std::array<int, 4>{});
  const ScreenSize screen = x_.Screen();
  layout::PixelRect area = x_.WorkArea();
  // A work area that cannot hold the box is no place for it either: the screen is.
  if (area.w < w) area = {0, area.y, screen.w, area.h};
  if (area.h < h) area = {area.x, 0, area.w, screen.h};
  if (frame[0] + frame[1] > area.w - w) frame[0] = frame[1] = 0;
  if (frame[2] + frame[3] > area.h - h) frame[2] = frame[3] = 0;
  return {area.x + frame[0], area.y + frame[2], std::max(0, area.w - frame[0] - frame[1] - w),
          std::max(0, area.h - frame[2] - frame[3] - h)};
}

WindowBox MessageBox::PlaceOver(const WindowBox& owner) const {
  const layout::PixelRect size = layout::ToPixels(layout::kMessageBox, scale_);
  const layout::PixelRect allowed = Allowed(size.w, size.h);
  // Centred over the calculator, then moved as little as keeps it and its frame
  // on the work area, and the box itself on the screen whatever else was told.
  const layout::PixelRect kept =
      KeptWithin({owner.x + (owner.w - size.w) / 2, owner.y + (owner.h - size.h) / 2, 0, 0}, allowed);
  const layout::PixelRect shown = KeptOnScreen({kept.x, kept.y, size.w, size.h}, x_.Screen());
  return {shown.x, shown.y, size.w, size.h};
}

void MessageBox::Show(std::string_view text, std::string_view title) {
  scale_ = owner_.Scale();
  glyphs_ = LayOutMessage(text);
  pictures_ = std::make_unique<Pictures>(x_, scale_);
  showing_ = MessageBoxState(scale_);
  destroyed_ = false;
  const WindowBox place = PlaceOver(owner_.Place());
  Display* display = x_.Dpy();

  window_ = MakeBoxWindow(x_, place);
  contract_.emplace(x_, loop_, *this, window_, place, false);
  loop_.Add(window_, *this);
  const std::string title_text(title);
  // The frame the manager will draw round it, told back as _NET_FRAME_EXTENTS by a
  // manager that offers it, keeps the placing on the work area frame and all.
  x_.SendToManager(window_, AtomName::NetRequestFrameExtents, {0, 0, 0, 0, 0});
  // The window manager must meet the box already marked as the calculator's dialog.
  x_.GrabServer();
  SetMessageBoxProperties(x_, window_, owner_.Id(), place, title_text.c_str());
  XMapWindow(display, window_);
  x_.UngrabServer();

  loop_.RunUntil([this] { return showing_.Dismissed(); });

  loop_.Remove(window_);
  contract_.reset();
  if (!destroyed_) XDestroyWindow(display, window_);
  XFlush(display);
  window_ = 0;
  pictures_.reset();
  owner_.BoxClosed(showing_.DismissedAt());
}

void MessageBox::KeyOnOwner(unsigned long keysym, unsigned long time) {
  if (IsOpen() && DismissKey(keysym)) Dismiss(time);
}

void MessageBox::Dismiss(unsigned long time) { showing_.Dismiss(time); }

void MessageBox::Rescale(const WindowBox& owner) {
  if (!IsOpen() || owner_.Scale() == scale_) return;
  scale_ = owner_.Scale();
  showing_.Rescaled(scale_);
  pictures_ = std::make_unique<Pictures>(x_, scale_);
  contract_->Resize(PlaceOver(owner));
  Draw();
}

void MessageBox::Draw() {
  if (!showing_.WasShown()) NoteFirstPointer();
  pictures_->face.Draw(window_, 0, 0);
  const layout::PixelRect icon = layout::ToPixels(layout::kMessageIcon, scale_);
  pictures_->icon.Draw(window_, icon.x, icon.y);
  const layout::PixelRect text = layout::ToPixels(layout::kMessageText, scale_);
  PaintGlyphs(x_, window_, glyphs_, text.x, text.y, scale_);
  DrawOk();
}

void MessageBox::NoteFirstPointer() {
  // Where the pointer stands as the box first shows, read before the first of
  // its drawing goes out: the server answers before it draws any of it, so a
  // move the user makes onto OK once they see the box comes after and counts.
  // Read after the drawing, the answer could already hold that move, and the
  // press that follows would be taken for the end of a click begun before the box.
  Window root = None;
  Window child = None;
  int root_x = 0;
  int root_y = 0;
  int x = 0;
  int y = 0;
  unsigned buttons = 0;
  std::optional<BoxPoint> pointer;
  if (XQueryPointer(x_.Dpy(), window_, &root, &child, &root_x, &root_y, &x, &y, &buttons) != 0) pointer = {x, y};
  showing_.Shown(pointer);
}

void MessageBox::DrawOk() {
  const layout::PixelRect ok = layout::ToPixels(layout::kMessageOk, scale_);
  (showing_.ShowsPressed() ? pictures_->ok_down : pictures_->ok_up).Draw(window_, ok.x, ok.y);
}

void MessageBox::Handle(const XEvent& event) {
  if (const auto report = PointerReportOf(event, window_); report && showing_.Report(*report)) DrawOk();
  if (contract_ && contract_->See(event)) return;
  switch (event.type) {
    case Expose:
      if (event.xexpose.count == 0) Draw();
      return;
    case ButtonPress:
      if (showing_.Press(event.xbutton.button, {event.xbutton.x, event.xbutton.y})) DrawOk();
      return;
    case ButtonRelease:
      if (showing_.Release(event.xbutton.button, {event.xbutton.x, event.xbutton.y}, event.xbutton.time)) DrawOk();
      return;
    case MotionNotify:
      if (showing_.Move({event.xmotion.x, event.xmotion.y})) DrawOk();
      return;
    case KeyPress:
      // Alt+F4 on the box ends the program, as on the calculator.
      if (IsAltF4(event)) owner_.EndProgram();
      if (DismissKey(KeyOf(event))) Dismiss(event.xkey.time);
      return;
    case ClientMessage: {
      // The window manager's close, with the time of the user's action.
      unsigned long time = 0;
      if (IsManagersClose(x_, event, &time)) Dismiss(time);
      AnswerPing(x_, event);
      return;
    }
    case DestroyNotify:
      // Destroyed by another client: dismissed, as by its close, with no time of
      // the user's to give the focus back by.
      if (event.xdestroywindow.window == window_) {
        destroyed_ = true;
        Dismiss(CurrentTime);
      }
      return;
    case PropertyNotify:
      if (event.xproperty.atom == x_.AtomId(AtomName::NetFrameExtents)) ReadFrame();
      return;
    default:
      return;
  }
}

void MessageBox::ReadFrame() {
  const std::vector<unsigned long> extents = x_.ReadItems(window_, AtomName::NetFrameExtents, XA_CARDINAL, 4);
  if (extents.size() != 4) return;
  std::array<int, 4> frame{};
  // Another client's numbers: a frame wider than any screen is none.
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<int>(std::min(extents[i], 4096UL));
  frame_ = frame;
}

}  // namespace deskcalc
