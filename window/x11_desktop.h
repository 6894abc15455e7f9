// The few window-system calls the toolkit does not wrap, all X11: the window's
// rounded shape, no task-bar button, the title-strip move, the display's scale,
// the message box's marks as the calculator's modal dialog, reading from the
// server's events that a held mouse button's release was thrown away, and the
// window kept at its size and place against the window manager.
// Results are not reported: should a call fail, the calculator works the same.
#pragma once

#include <optional>
#include <vector>

#include "layout/places.h"
#include "layout/round_rect.h"
#include "window/display_scale.h"
#include "window/geometry_keeper.h"

// Xlib's display type, named here so that this header brings in no X11 header
// (whose macros, such as None, would clash with names elsewhere).
using Display = struct _XDisplay;

namespace deskcalc {

// An X window's id.
using XWindowId = unsigned long;

class X11Desktop final {
 public:
  // The display named by the environment, or nullptr when it cannot be opened or
  // has no screen of the number the name gives.
  static Display* OpenDisplay();
  // That display's name, for telling the user which one failed.
  static const char* DisplayName();

  // The display must stay open as long as the desktop is used.
  explicit X11Desktop(Display* display) : display_(display) {}

  // The whole scale from the desktop's Xft.dpi setting, at most the largest at which
  // the window fits on the screen; 1 when none is set.
  [[nodiscard]] int Scale() const;
  // From now on the root window reports changes of its properties, the desktop's
  // X resources among them. Sends one request; waits for no reply.
  void WatchResources();
  // Whether `xevent` (an X event, as the toolkit passes it on) says the desktop's
  // X resources have changed: the user may have changed the display's scale.
  [[nodiscard]] bool ResourcesChanged(const void* xevent) const;
  // The scale the desktop's resources give now, read from the server (the copy
  // Xlib took when the display opened is not updated), as Scale() works it out.
  [[nodiscard]] int CurrentScale() const;
  // The size of the screen the window opens on, in pixels.
  [[nodiscard]] ScreenSize Screen() const;
  // The part of the screen the desktop's panels leave free on the current desktop
  // (_NET_WORKAREA), or the whole screen when the desktop names none. Asks the server.
  [[nodiscard]] layout::PixelRect WorkArea() const;
  // The Xft.dpi value in X resources written as the desktop keeps them (the root
  // window's RESOURCE_MANAGER text; may be null), or kDefaultDpi when not set.
  [[nodiscard]] static double XftDpi(const char* resources);

  // While held, no other client's request is served: the window manager meets the
  // new window only with its shape and properties in place. Only requests that
  // need no reply may be made while held; what the desktop's own calls need is
  // asked for before the hold begins.
  void HoldServer();
  void ReleaseServer();

  // Only the spans' pixels are drawn and take the mouse, from now on.
  void ApplyShape(XWindowId window, const std::vector<layout::Span>& rows);
  // Asks for no task-bar button; to take effect it must come before the first map.
  void SkipTaskbar(XWindowId window);

  // Whether the X event `event` (an XEvent the toolkit is about to handle) shows
  // that mouse button `button` (1 left, 2 middle, 3 right, ...), which holds a
  // control of `window`, went up without its release reaching the program: the
  // window was unmapped (the server then ends the pointer grab and throws the
  // release away), the grab ended, or a pointer event says the button is up.
  [[nodiscard]] static bool HoldLost(const void* event, XWindowId window, int button);

  // Where the window's own area lies on the screen now, in screen pixels.
  [[nodiscard]] layout::PixelRect PlaceOnScreen(XWindowId window);
  // Marks `dialog`, which the window manager has not met yet (hold the server
  // around its map), as a modal dialog of `owner` without a task-bar button, of a
  // fixed size, which can be moved and closed only, its own area to stand exactly
  // at `place` with the frame around it.
  void MakeModalDialog(XWindowId dialog, XWindowId owner, const layout::PixelRect& place);
  // Where the window's own area now lies on the screen, when the X event `event`
  // (an XEvent the toolkit is about to handle) reports that `window` was moved or
  // resized; nothing for any other event.
  [[nodiscard]] std::optional<layout::PixelRect> ConfiguredPlace(const void* event, XWindowId window);
  // Asks for the window's own area to stand with its top-left corner at (x, y).
  void MoveWindow(XWindowId window, int x, int y);

  // Hands a left-button move starting at the pointer's place on the screen to the
  // window manager, which then moves the window until the button goes up. False
  // when no running window manager offers such moves: the caller moves it itself.
  bool HandMoveToWindowManager(XWindowId window, int root_x, int root_y);

  // From now on the window keeps the size of `asked` and goes to its place: when
  // the window manager maximises it, makes it full-screen or gives it another size
  // or place on the way, the state is taken back and the window returns at once.
  // Called again before the program itself gives the window a new size.
  void KeepGeometry(XWindowId window, WindowBox asked);
  // The user moves the window: where it goes is its place.
  void MoveBegun();
  // Sees each event from the display before the toolkit does (an XEvent); true
  // when the toolkit must not see it, for it would show the window at another size.
  bool Filter(const void* xevent);

 private:
  [[nodiscard]] bool WindowManagerMoves();
  [[nodiscard]] bool HoldsEnlargingState();
  void Carry(const KeeperAnswer& answer);
  void DropEnlargingStates();

  Display* display_;
  XWindowId kept_ = 0;
  std::optional<GeometryKeeper> keeper_;
};

}  // namespace deskcalc
