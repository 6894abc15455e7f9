// Every atom the program names, looked up once, in one round trip, before the
// window maps. Names only: what each one is for is told where it is used.
#pragma once

#include <array>
#include <cstddef>

#include "window/x11/x_types.h"

namespace deskcalc {

enum class AtomName {
  WmProtocols,
  WmDeleteWindow,
  WmState,
  NetWmPing,
  MotifWmHints,
  Utf8String,
  NetSupported,
  NetSupportingWmCheck,
  NetWmName,
  NetWmIcon,
  NetWmPid,
  NetWmState,
  NetWmStateSkipTaskbar,
  NetWmStateSkipPager,
  NetWmStateModal,
  NetWmStateMaximizedVert,
  NetWmStateMaximizedHorz,
  NetWmStateFullscreen,
  NetWmWindowType,
  NetWmWindowTypeNormal,
  NetWmWindowTypeDialog,
  NetWmMoveResize,
  NetFrameExtents,
  NetRequestFrameExtents,
  NetCurrentDesktop,
  NetWorkarea,
  ScreenResources,
  // Xlib's own, which it would otherwise ask for while the server is held.
  WmLocaleName,
  Count,  // not an atom: how many there are
};

inline constexpr std::array<const char*, static_cast<std::size_t>(AtomName::Count)> kAtomNames = {
    "WM_PROTOCOLS",
    "WM_DELETE_WINDOW",
    "WM_STATE",
    "_NET_WM_PING",
    "_MOTIF_WM_HINTS",
    "UTF8_STRING",
    "_NET_SUPPORTED",
    "_NET_SUPPORTING_WM_CHECK",
    "_NET_WM_NAME",
    "_NET_WM_ICON",
    "_NET_WM_PID",
    "_NET_WM_STATE",
    "_NET_WM_STATE_SKIP_TASKBAR",
    "_NET_WM_STATE_SKIP_PAGER",
    "_NET_WM_STATE_MODAL",
    "_NET_WM_STATE_MAXIMIZED_VERT",
    "_NET_WM_STATE_MAXIMIZED_HORZ",
    "_NET_WM_STATE_FULLSCREEN",
    "_NET_WM_WINDOW_TYPE",
    "_NET_WM_WINDOW_TYPE_NORMAL",
    "_NET_WM_WINDOW_TYPE_DIALOG",
    "_NET_WM_MOVERESIZE",
    "_NET_FRAME_EXTENTS",
    "_NET_REQUEST_FRAME_EXTENTS",
    "_NET_CURRENT_DESKTOP",
    "_NET_WORKAREA",
    "SCREEN_RESOURCES",
    "WM_LOCALE_NAME",
};
static_assert(kAtomNames.back() != nullptr, "a name for every atom");

class Atoms final {
 public:
  // Asks the server for every atom at once: the requests all go out before the
  // first reply is read.
  explicit Atoms(Display* display);

  [[nodiscard]] XAtomId operator[](AtomName name) const { return ids_[static_cast<std::size_t>(name)]; }

 private:
  std::array<XAtomId, kAtomNames.size()> ids_{};
};

}  // namespace deskcalc
