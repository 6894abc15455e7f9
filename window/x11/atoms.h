// Every atom the program names, looked up in two batches of one round trip each:
// those the window's properties and the display's scale need before the window
// maps, and the rest once the map is asked for, while the manager takes the window.
// Names only: what each one is for is told where it is used.
#pragma once

#include <array>
#include <cstddef>

#include "window/x11/x_types.h"

namespace deskcalc {

enum class AtomName {
  // Asked for at start: named before the window is mapped or while the server is
  // held for its map.
  WmProtocols,
  WmDeleteWindow,
  NetWmPing,
  MotifWmHints,
  Utf8String,
  NetWmName,
  NetWmIcon,
  NetWmPid,
  NetWmState,
  NetWmStateSkipTaskbar,
  NetWmStateSkipPager,
  NetWmWindowType,
  NetWmWindowTypeNormal,
  ScreenResources,
  // Xlib's own, which it would otherwise ask for while the server is held.
  WmLocaleName,
  // Asked for once the window's map is asked for (AskTheRest), or on first use.
  WmState,
  NetSupported,
  NetSupportingWmCheck,
  NetWmStateModal,
  NetWmStateMaximizedVert,
  NetWmStateMaximizedHorz,
  NetWmStateFullscreen,
  NetWmWindowTypeDialog,
  NetWmMoveResize,
  NetFrameExtents,
  NetRequestFrameExtents,
  NetCurrentDesktop,
  NetWorkarea,
  Count,  // not an atom: how many there are
};

// The first atom of the second batch.
inline constexpr AtomName kFirstLaterAtom = AtomName::WmState;

inline constexpr std::array<const char*, static_cast<std::size_t>(AtomName::Count)> kAtomNames = {
    "WM_PROTOCOLS",
    "WM_DELETE_WINDOW",
    "_NET_WM_PING",
    "_MOTIF_WM_HINTS",
    "UTF8_STRING",
    "_NET_WM_NAME",
    "_NET_WM_ICON",
    "_NET_WM_PID",
    "_NET_WM_STATE",
    "_NET_WM_STATE_SKIP_TASKBAR",
    "_NET_WM_STATE_SKIP_PAGER",
    "_NET_WM_WINDOW_TYPE",
    "_NET_WM_WINDOW_TYPE_NORMAL",
    "SCREEN_RESOURCES",
    "WM_LOCALE_NAME",
    "WM_STATE",
    "_NET_SUPPORTED",
    "_NET_SUPPORTING_WM_CHECK",
    "_NET_WM_STATE_MODAL",
    "_NET_WM_STATE_MAXIMIZED_VERT",
    "_NET_WM_STATE_MAXIMIZED_HORZ",
    "_NET_WM_STATE_FULLSCREEN",
    "_NET_WM_WINDOW_TYPE_DIALOG",
    "_NET_WM_MOVERESIZE",
    "_NET_FRAME_EXTENTS",
    "_NET_REQUEST_FRAME_EXTENTS",
    "_NET_CURRENT_DESKTOP",
    "_NET_WORKAREA",
};
static_assert(kAtomNames.back() != nullptr, "a name for every atom");

class Atoms final {
 public:
  // Asks the server for the first batch: its requests all go out before the first
  // reply is read. The display must outlive the atoms.
  explicit Atoms(Display* display);

  // Asks for the second batch, if it has not been asked for yet.
  void AskTheRest() const;

  // An atom of the second batch asks for that batch first, if it must: a round
  // trip, which is why the program asks for it before any server grab of its own.
  [[nodiscard]] XAtomId operator[](AtomName name) const {
    if (name >= kFirstLaterAtom) AskTheRest();
    return ids_[static_cast<std::size_t>(name)];
  }

 private:
  // Asks for the atoms from `first` up to `end`, all at once.
  void Ask(std::size_t first, std::size_t end) const;

  Display* display_;
  mutable std::array<XAtomId, kAtomNames.size()> ids_{};
  mutable bool rest_asked_ = false;
};

}  // namespace deskcalc
