// The program's one connection to the X server: the display, its default screen
// and root window, the atom table, the pens the program draws with, and the few
// generic requests everything else is built from (read a property, send a client
// message to the window manager, hold the server). Knows nothing of the calculator.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "layout/places.h"
#include "window/x11/atoms.h"
#include "window/model/display_scale.h"
#include "window/x11/pixel_format.h"
#include "window/x11/x_types.h"

namespace deskcalc {

// The graphics contexts the program draws with.
enum class Pen {
  Copy,   // copies pictures onto windows
  White,  // fills with the screen's white
  Black,  // fills with the screen's black; a bitmap with it has white paper
};

class XConnection final {
 public:
  // The display the environment names, or nothing when it cannot be opened or has
  // no screen of the number the name gives.
  static std::unique_ptr<XConnection> Open();
  // That display's name, for telling the user which one failed.
  static const char* DisplayName();

  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;
  ~XConnection();

  [[nodiscard]] Display* Dpy() const { return display_; }
  [[nodiscard]] XWindowId Root() const { return root_; }
  // The first screen's root, where the desktop keeps the display's resources
  // (RESOURCE_MANAGER) whichever screen the program is on.
  [[nodiscard]] XWindowId FirstRoot() const { return first_root_; }
  [[nodiscard]] XAtomId AtomId(AtomName name) const { return atoms_[name]; }
  // Asks for the atoms the program names only once its window is mapped (atoms.h).
  void AskLaterAtoms() const { atoms_.AskTheRest(); }
  [[nodiscard]] const PixelFormat& Pixels() const { return pixels_; }
  // The visual the program's windows and pictures use: one with an alpha channel
  // where the server offers one (the corners outside the outline transparent for
  // compositors that ignore the shape), else the screen's own.
  [[nodiscard]] XVisualId Visual() const { return visual_; }
  // A top-level window of the program's visual with its own area at `box`, not
  // mapped, reporting `events`; nothing painted by the server, its contents kept
  // at the top-left as it grows.
  [[nodiscard]] XWindowId MakeWindow(int x, int y, int w, int h, long events) const;
  [[nodiscard]] GC Gc(Pen pen) const;  // made on first use

  // The screen's size now: the server's at start, then as RandR changes it.
  [[nodiscard]] ScreenSize Screen() const { return screen_; }
  void ScreenResized(ScreenSize size) { screen_ = size; }
  // The part of the screen the desktop's panels leave free on the current desktop
  // (_NET_WORKAREA), or the whole screen when the desktop names none that fits on it.
  [[nodiscard]] layout::PixelRect WorkArea() const;

  // The 32-bit items (windows, atoms, cardinals) of `window`'s property of `type`,
  // at most `most` of them; none when the property is missing or of another type.
  [[nodiscard]] std::vector<unsigned long> ReadItems(XWindowId window, XAtomId property, XAtomId type,
                                                     long most) const;
  [[nodiscard]] std::vector<unsigned long> ReadItems(XWindowId window, AtomName property, XAtomId type,
                                                     long most) const {
    return ReadItems(window, AtomId(property), type, most);
  }
  // The 8-bit text of `window`'s property of `type`, at most `most_bytes` of it.
  [[nodiscard]] std::optional<std::string> ReadText(XWindowId window, XAtomId property, XAtomId type,
                                                    long most_bytes) const;
  // The same handed to `read` as it came from the server, not copied, with
  // whether the property goes on past `most_bytes`; `read` is not called when
  // the property is missing or of another type.
  void ReadText(XWindowId window, XAtomId property, XAtomId type, long most_bytes,
                const std::function<void(std::string_view text, bool cut)>& read) const;

  // An EWMH request about `window` to the window manager: a client message of
  // `type` sent to the root window, as the window-manager rules ask.
  void SendToManager(XWindowId window, AtomName type, const std::array<long, 5>& data) const;

  // Whether a running EWMH window manager lists `name` among what it supports.
  // Asks the server (a few round trips) the first time after ManagerChanged().
  [[nodiscard]] bool ManagerSupports(AtomName name) const;
  // The root's property `atom` changed: a manager may have come or gone.
  void RootPropertyChanged(XAtomId atom);
  // The window by which the manager last found to run showed it runs (its
  // _NET_SUPPORTING_WM_CHECK), whose destruction tells that it has ended (nothing
  // else does); 0 when none.
  [[nodiscard]] XWindowId ManagerCheck() const { return check_; }
  // That window is destroyed: the manager that made it is gone.
  void ManagerCheckGone();
  // Whether a window manager runs now: a client redirects the root's
  // structure requests (ICCCM), as the server tells. One round trip.
  [[nodiscard]] bool ManagerRuns() const;
  // Whether the server has the Shape extension; without it the windows stay
  // square, which the user is told once.
  [[nodiscard]] bool HasShape() const { return shape_opcode_ != 0; }
  // The major opcode of its requests; 0 when it has none.
  [[nodiscard]] int ShapeOpcode() const { return shape_opcode_; }

  // While the server is grabbed no other client's request is served: the window
  // manager meets a new window only with its shape and properties in place. Only
  // requests that need no reply may be made meanwhile.
  // Makes `requests` and waits for them with every error they cause ignored: they
  // name another client's window, which may be gone, or ask what the server may
  // refuse. A few round trips.
  void Tolerating(const std::function<void()>& requests) const;

  void GrabServer() const;
  void UngrabServer() const;
  void Flush() const;
  // Waits until the server has handled every request so far, so that every event
  // it sent before is in the queue.
  void Sync() const;

 private:
  struct Look {
    XVisualId visual;
    int depth;
    unsigned long colormap;
    std::optional<ChannelMasks> masks;
  };
  explicit XConnection(Display* display, const Look& look);
  static Look ChooseLook(Display* display);

  Display* display_;
  XWindowId root_ = 0;
  XWindowId first_root_ = 0;
  int shape_opcode_ = 0;
  Atoms atoms_;
  XVisualId visual_;
  unsigned long colormap_;
  PixelFormat pixels_;
  ScreenSize screen_;
  mutable std::array<GC, 3> gcs_{};
  // What the running manager supports, once asked; empty when none runs.
  mutable std::optional<std::vector<unsigned long>> supported_;
  mutable XWindowId check_ = 0;
};

}  // namespace deskcalc
