#include "window/x11/wm_properties.h"

#include <algorithm>

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include <X11/Xlib.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include "art/pictures.h"
#include "window/x11/x_connection.h"
#include "window/model/picture_rows.h"

namespace deskcalc {

namespace {

// _MOTIF_WM_HINTS: which fields are given, and the functions.
constexpr long kMotifFunctions = 1;
constexpr long kMotifDecorations = 2;
constexpr long kMotifMove = 4;
constexpr long kMotifMinimise = 8;
constexpr long kMotifClose = 32;

void SetAtoms(const XConnection& x, XWindowId window, AtomName property, const std::vector<Atom>& atoms) {
  XChangeProperty(x.Dpy(), window, x.AtomId(property), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
}

void SetNames(const XConnection& x, XWindowId window, const char* title) {
  XTextProperty name{};
  name.value = reinterpret_cast<unsigned char*>(const_cast<char*>(title));
  name.encoding = XA_STRING;
  name.format = 8;
  name.nitems = std::strlen(title);
  char instance[] = "deskcalc";
  char class_name[] = "Deskcalc";
  XClassHint class_hint{instance, class_name};
  XWMHints wm_hints{};
  wm_hints.flags = InputHint | StateHint;
  wm_hints.input = True;  // the window takes the keyboard focus when given it
  wm_hints.initial_state = NormalState;
  // Also WM_CLIENT_MACHINE and WM_LOCALE_NAME; the size hints are set apart.
  XSetWMProperties(x.Dpy(), window, &name, &name, nullptr, 0, nullptr, &wm_hints, &class_hint);
  XChangeProperty(x.Dpy(), window, x.AtomId(AtomName::NetWmName), x.AtomId(AtomName::Utf8String), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(title), static_cast<int>(std::strlen(title)));
  // Closed by the manager, and answering its pings: a manager that pings can tell
  // that the program still runs.
  Atom protocols[] = {x.AtomId(AtomName::WmDeleteWindow), x.AtomId(AtomName::NetWmPing)};
  XSetWMProtocols(x.Dpy(), window, protocols, 2);
  const long pid = getpid();
  XChangeProperty(x.Dpy(), window, x.AtomId(AtomName::NetWmPid), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);
}

// Of one size: moved, closed and, when `minimised`, minimised only; `framed` leaves
// the decorations to the manager, else there are none.
void SetMotifHints(const XConnection& x, XWindowId window, bool minimised, bool framed) {
  const long given = framed ? kMotifFunctions : kMotifFunctions | kMotifDecorations;
  const long functions = kMotifMove | kMotifClose | (minimised ? kMotifMinimise : 0);
  const long motif[5] = {given, functions, 0, 0, 0};
  XChangeProperty(x.Dpy(), window, x.AtomId(AtomName::MotifWmHints), x.AtomId(AtomName::MotifWmHints), 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(motif), 5);
}

// _NET_WM_ICON: each image its width, its height and its ARGB pixels, the larger
// appended to the smaller, so that the program holds one image's items at a time.
void SetIcons(const XConnection& x, XWindowId window) {
  int mode = PropModeReplace;
  std::vector<long> data;
  for (const art::Picture& icon : {art::Icon16(), art::Icon32()}) {
    const PictureRows rows(icon);
    data.assign({rows.Width(), rows.Height()});
    data.resize(2 + static_cast<std::size_t>(rows.Width()) * static_cast<std::size_t>(rows.Height()));
    std::vector<std::uint32_t> row(static_cast<std::size_t>(rows.Width()));
    for (int y = 0; y < rows.Height(); ++y) {
      rows.RowArgb(y, row.data());
      std::copy(row.begin(), row.end(), data.begin() + 2 + static_cast<std::ptrdiff_t>(y) * rows.Width());
    }
    XChangeProperty(x.Dpy(), window, x.AtomId(AtomName::NetWmIcon), XA_CARDINAL, 32, mode,
                    reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    mode = PropModeAppend;
  }
}

}  // namespace

void SetFixedSize(const XConnection& x, XWindowId window, const WindowBox& place, bool user_place) {
  XSizeHints* hints = XAllocSizeHints();
  if (hints == nullptr) return;
  hints->flags = (user_place ? USPosition : PPosition) | PSize | PMinSize | PMaxSize | PWinGravity;
  hints->x = place.x;
  hints->y = place.y;
  hints->width = hints->min_width = hints->max_width = place.w;
  hints->height = hints->min_height = hints->max_height = place.h;
  // The place is the window's own area's, inside any frame or border.
  hints->win_gravity = StaticGravity;
  XSetWMNormalHints(x.Dpy(), window, hints);
  XFree(hints);
}

void SetCalculatorProperties(const XConnection& x, XWindowId window, const WindowBox& place) {
  SetNames(x, window, "Calculator");
  SetFixedSize(x, window, place, true);
  SetMotifHints(x, window, true, false);
  SetIcons(x, window);
  // A normal window, which a manager focuses and gives every click as it comes; its
  // one size is what tiling managers float it for.
  SetAtoms(x, window, AtomName::NetWmWindowType, {x.AtomId(AtomName::NetWmWindowTypeNormal)});
  SetStatesBeforeMap(x, window, false);
}

void SetMessageBoxProperties(const XConnection& x, XWindowId box, XWindowId owner, const WindowBox& place,
                             const char* title) {
  SetNames(x, box, title);
  SetFixedSize(x, box, place, false);
  // A box that must be answered is not minimised.
  SetMotifHints(x, box, false, true);
  XSetTransientForHint(x.Dpy(), box, owner);
  SetAtoms(x, box, AtomName::NetWmWindowType, {x.AtomId(AtomName::NetWmWindowTypeDialog)});
  SetStatesBeforeMap(x, box, true);
}

void SetStatesBeforeMap(const XConnection& x, XWindowId window, bool box) {
  std::vector<Atom> states{x.AtomId(AtomName::NetWmStateSkipTaskbar), x.AtomId(AtomName::NetWmStateSkipPager)};
  if (box) states.insert(states.begin(), x.AtomId(AtomName::NetWmStateModal));
  SetAtoms(x, window, AtomName::NetWmState, states);
}

}  // namespace deskcalc
