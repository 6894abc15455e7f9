#include "window/atom_batch.h"

#include <array>

#include <X11/Xlib.h>

namespace deskcalc {

namespace {

// The names the toolkit (FLTK 1.3) looks up one by one as it opens the display and
// makes the window, then Xlib's for the window's locale, then the program's own.
// A name missing here only costs its lookup one round trip; none is ever wrong.
constexpr std::array kStartupAtoms = {
    "WM_DELETE_WINDOW", "WM_PROTOCOLS", "_MOTIF_WM_HINTS", "TARGETS", "CLIPBOARD",
    "TIMESTAMP", "PRIMARY_TIMESTAMP", "CLIPBOARD_TIMESTAMP", "XdndAware", "XdndSelection",
    "XdndEnter", "XdndTypeList", "XdndPosition", "XdndLeave", "XdndDrop", "XdndStatus",
    "XdndActionCopy", "XdndFinished", "text/uri-list", "text/plain;charset=UTF-8",
    "text/plain;charset=utf-8", "text/plain", "TEXT", "COMPOUND_TEXT", "UTF8_STRING",
    "image/bmp", "image/png", "INCR", "_NET_WM_PID", "_NET_WM_NAME", "_NET_WM_ICON_NAME",
    "_NET_SUPPORTING_WM_CHECK", "_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN",
    "_NET_WM_FULLSCREEN_MONITORS", "_NET_WORKAREA", "_NET_WM_ICON", "_NET_ACTIVE_WINDOW",
    "WM_LOCALE_NAME",
    // The program's: no task-bar button, the move handed to the window manager, and
    // the states it takes back.
    "_NET_WM_STATE_SKIP_TASKBAR", "_NET_SUPPORTED", "_NET_WM_MOVERESIZE",
    "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"};

}  // namespace

void InternStartupAtoms(Display* display) {
  std::array<char*, kStartupAtoms.size()> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = const_cast<char*>(kStartupAtoms[i]);
  std::array<Atom, kStartupAtoms.size()> atoms{};
  // All requests go out before the first reply is read: one round trip in all.
  XInternAtoms(display, names.data(), static_cast<int>(names.size()), False, atoms.data());
}

}  // namespace deskcalc
