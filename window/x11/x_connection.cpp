#include "window/x11/x_connection.h"

#include <X11/Xlib.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstdio>

#include "window/x11/x_errors.h"

namespace deskcalc {

namespace {

// A window named by a root property may be gone with the manager that set it.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// One window property of a given type and format, at most `longs` 32-bit units of
// it, as the server sent it; no data when it is missing or of another type.
class Property final {
 public:
  Property(Display* display, Window window, ::Atom property, ::Atom type, int format, long longs) {
    ::Atom actual = None;
    int actual_format = 0;
    unsigned long after = 0;
    const bool read = XGetWindowProperty(display, window, property, 0, longs, False, type, &actual,
                                         &actual_format, &count_, &after, &data_) == Success;
    if (!read || actual != type || actual_format != format) {
      if (data_ != nullptr) XFree(data_);
      data_ = nullptr;
      count_ = 0;
      after = 0;
    }
    cut_ = after > 0;
  }
  ~Property() {
    if (data_ != nullptr) XFree(data_);
  }
  Property(const Property&) = delete;
  Property& operator=(const Property&) = delete;

  [[nodiscard]] const unsigned char* Data() const { return data_; }
  [[nodiscard]] unsigned long Count() const { return count_; }
  // The property goes on past what was read.
  [[nodiscard]] bool Cut() const { return cut_; }

 private:
  unsigned char* data_ = nullptr;
  unsigned long count_ = 0;
  bool cut_ = false;
};

}  // namespace

std::unique_ptr<XConnection> XConnection::Open() {
  // Before the first request: Xlib's own handlers end the program at any refusal.
  InstallXErrorHandlers();
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return nullptr;
  // Xlib accepts a negative screen number (":0.-1") that the server does not have.
  if (DefaultScreen(display) < 0 || DefaultScreen(display) >= ScreenCount(display)) {
    XCloseDisplay(display);
    return nullptr;
  }
  return std::unique_ptr<XConnection>(new XConnection(display, ChooseLook(display)));
}

XConnection::Look XConnection::ChooseLook(Display* display) {
  const int screen = DefaultScreen(display);
  XVisualInfo info{};
  if (XMatchVisualInfo(display, screen, 32, TrueColor, &info) != 0) {
    // Its own colour map: a window of another visual than its parent's needs one.
    const Colormap colormap = XCreateColormap(display, RootWindow(display, screen), info.visual, AllocNone);
    return {info.visual, 32, colormap, ChannelMasks{info.red_mask, info.green_mask, info.blue_mask}};
  }
  ::Visual* visual = DefaultVisual(display, screen);
  // A direct-colour visual's pixels index colour maps of their own, for each
  // channel, which need not hold a ramp: its colours are allocated like those of
  // any colour-mapped visual.
  const bool true_color = visual->c_class == TrueColor;
  return {visual, DefaultDepth(display, screen), DefaultColormap(display, screen),
          true_color ? std::optional<ChannelMasks>(ChannelMasks{visual->red_mask, visual->green_mask, visual->blue_mask})
                     : std::nullopt};
}

const char* XConnection::DisplayName() { return XDisplayName(nullptr); }

XConnection::XConnection(Display* display, const Look& look)
    : display_(display),
      root_(DefaultRootWindow(display)),
      first_root_(RootWindow(display, 0)),
      atoms_(display),
      visual_(look.visual),
      colormap_(look.colormap),
      pixels_(display, look.masks, look.depth, look.colormap),
      screen_{DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display))} {
  // Asked now, so that no later request waits for it while the server is held; the
  // program makes the extension's one request it sends itself (shape.cpp).
  int opcode = 0;
  int first_event = 0;
  int first_error = 0;
  if (XQueryExtension(display, "SHAPE", &opcode, &first_event, &first_error) != 0) shape_opcode_ = opcode;
  if (!HasShape()) std::fputs("deskcalc: the X server has no Shape extension: the window's corners stay square\n", stderr);
}

XConnection::~XConnection() { XCloseDisplay(display_); }

GC XConnection::Gc(Pen pen) const {
  GC& gc = gcs_[static_cast<std::size_t>(pen)];
  if (gc != nullptr) return gc;
  XGCValues values{};
  values.graphics_exposures = False;  // a copy from a pixmap never needs to be redrawn
  unsigned long mask = GCGraphicsExposures;
  switch (pen) {
    case Pen::Copy:
      break;
    case Pen::White:
      values.foreground = pixels_.White();
      mask |= GCForeground;
      break;
    case Pen::Black:
      // White behind: a bitmap drawn with it paints its paper white.
      values.foreground = pixels_.Black();
      values.background = pixels_.White();
      mask |= GCForeground | GCBackground;
      break;
  }
  // Made for drawables of the program's depth, which may not be the root's.
  const Pixmap like = XCreatePixmap(display_, root_, 1, 1, static_cast<unsigned>(pixels_.Depth()));
  gc = XCreateGC(display_, like, mask, &values);
  XFreePixmap(display_, like);
  return gc;
}

XWindowId XConnection::MakeWindow(int x, int y, int w, int h, long events) const {
  XSetWindowAttributes attributes{};
  attributes.event_mask = events;
  // Nothing is painted by the server: the pictures cover the window exactly.
  attributes.background_pixmap = None;
  attributes.bit_gravity = NorthWestGravity;
  attributes.colormap = colormap_;
  attributes.border_pixel = 0;
  return XCreateWindow(display_, root_, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), 0,
                       pixels_.Depth(), InputOutput, static_cast<::Visual*>(visual_),
                       CWEventMask | CWBackPixmap | CWBitGravity | CWColormap | CWBorderPixel, &attributes);
}

layout::PixelRect XConnection::WorkArea() const {
  const layout::PixelRect whole{0, 0, screen_.w, screen_.h};
  const std::vector<unsigned long> current = ReadItems(root_, AtomName::NetCurrentDesktop, XA_CARDINAL, 1);
  const unsigned long desktop = current.empty() ? 0 : current.front();
  if (desktop > 1024) return whole;
  const std::vector<unsigned long> areas =
      ReadItems(root_, AtomName::NetWorkarea, XA_CARDINAL, static_cast<long>(4 * (desktop + 1)));
  if (areas.size() < 4 * (desktop + 1)) return whole;
  const unsigned long* a = &areas[4 * desktop];
  // A work area that is not a part of the screen is a desktop's mistake: ignored.
  const auto fits = [](unsigned long from, unsigned long extent, int size) {
    return extent > 0 && from < static_cast<unsigned long>(size) && extent <= static_cast<unsigned long>(size) - from;
  };
  if (!fits(a[0], a[2], screen_.w) || !fits(a[1], a[3], screen_.h)) return whole;
  return {static_cast<int>(a[0]), static_cast<int>(a[1]), static_cast<int>(a[2]), static_cast<int>(a[3])};
}

std::vector<unsigned long> XConnection::ReadItems(XWindowId window, XAtomId property, XAtomId type,
                                                  long most) const {
  const Property value(display_, window, property, type, 32, most);
  // Xlib hands 32-bit items over as longs, whatever the size of a long.
  const auto* first = reinterpret_cast<const unsigned long*>(value.Data());
  return {first, first + value.Count()};
}

std::optional<std::string> XConnection::ReadText(XWindowId window, XAtomId property, XAtomId type,
                                                 long most_bytes) const {
  // The length is counted in 32-bit units.
  const Property value(display_, window, property, type, 8, (most_bytes + 3) / 4);
  if (value.Data() == nullptr) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(value.Data()), value.Count());
}

void XConnection::ReadText(XWindowId window, XAtomId property, XAtomId type, long most_bytes,
                           const std::function<void(std::string_view text, bool cut)>& read) const {
  const Property value(display_, window, property, type, 8, (most_bytes + 3) / 4);
  if (value.Data() == nullptr) return;
  read({reinterpret_cast<const char*>(value.Data()), value.Count()}, value.Cut());
}

void XConnection::SendToManager(XWindowId window, AtomName type, const std::array<long, 5>& data) const {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = AtomId(type);
  event.xclient.format = 32;
  for (std::size_t i = 0; i < data.size(); ++i) event.xclient.data.l[i] = data[i];
  XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

bool XConnection::ManagerSupports(AtomName name) const {
  if (!supported_) {
    supported_.emplace();
    check_ = 0;
    // A running EWMH manager names a window of its own that names itself back.
    const XAtomId check = AtomId(AtomName::NetSupportingWmCheck);
    const std::vector<unsigned long> named = ReadItems(root_, check, XA_WINDOW, 1);
    if (!named.empty()) {
      std::vector<unsigned long> back;
      Tolerating([&] { back = ReadItems(named.front(), check, XA_WINDOW, 1); });
      if (!back.empty() && back.front() == named.front()) {
        *supported_ = ReadItems(root_, AtomName::NetSupported, XA_ATOM, 4096);
        check_ = named.front();
      }
    }
  }
  for (const unsigned long atom : *supported_) {
    if (atom == AtomId(name)) return true;
  }
  return false;
}

void XConnection::RootPropertyChanged(XAtomId atom) {
  if (atom == AtomId(AtomName::NetSupported) || atom == AtomId(AtomName::NetSupportingWmCheck)) supported_.reset();
}

void XConnection::ManagerCheckGone() {
  supported_.reset();
  check_ = 0;
}

bool XConnection::ManagerRuns() const {
  XWindowAttributes root{};
  if (XGetWindowAttributes(display_, root_, &root) == 0) return false;
  return (root.all_event_masks & SubstructureRedirectMask) != 0;
}

void XConnection::Tolerating(const std::function<void()>& requests) const {
  XSync(display_, False);
  const auto previous = XSetErrorHandler(IgnoreXError);
  requests();
  XSync(display_, False);
  XSetErrorHandler(previous);
}

void XConnection::GrabServer() const { XGrabServer(display_); }

void XConnection::UngrabServer() const {
  XUngrabServer(display_);
  XFlush(display_);
}

void XConnection::Flush() const { XFlush(display_); }

void XConnection::Sync() const { XSync(display_, False); }

}  // namespace deskcalc
