// The desktop's arrow over the calculator: the cursor theme that XCURSOR_THEME
// names (the default theme when unset, libwayland-cursor's own arrow when none is
// installed) at XCURSOR_SIZE (24 when unset), drawn for the window's scale.
#pragma once

#include <cstdint>

struct wl_cursor_theme;
struct wl_pointer;
struct wl_surface;

namespace deskcalc {

class WaylandConnection;

class ArrowCursor final {
 public:
  explicit ArrowCursor(WaylandConnection& connection);
  ~ArrowCursor();
  ArrowCursor(const ArrowCursor&) = delete;
  ArrowCursor& operator=(const ArrowCursor&) = delete;

  // Shows the arrow on `pointer`, which entered one of the calculator's surfaces
  // at `serial`, drawn at `scale`. Without a theme or shared memory for it, the
  // compositor's own cursor stays.
  void Show(wl_pointer* pointer, std::uint32_t serial, int scale);

 private:
  WaylandConnection& connection_;
  wl_surface* surface_ = nullptr;
  wl_cursor_theme* theme_ = nullptr;
  int theme_scale_ = 0;
};

}  // namespace deskcalc
