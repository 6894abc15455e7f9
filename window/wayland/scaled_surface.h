// One wl_surface drawn at a whole scale: its buffer `scale` times the picture's
// size, shown at the size on the desktop that the compositor's fraction makes of
// it (through wp_viewporter where offered, else by the buffer's scale), so that a
// buffer pixel is a pixel of the screen; its input and opaque regions follow the
// outline given. Drawing itself is the caller's, onto the canvas it is handed.
#pragma once

#include <vector>

#include "layout/round_rect.h"
#include "window/wayland/argb_canvas.h"
#include "window/wayland/buffer_pool.h"

struct wl_surface;
struct wp_viewport;

namespace deskcalc {

class WaylandConnection;

class ScaledSurface final {
 public:
  // A picture `w` x `h` pixels at scale 1, at scale 1 until told otherwise.
  ScaledSurface(WaylandConnection& connection, int w, int h);
  ~ScaledSurface();
  ScaledSurface(const ScaledSurface&) = delete;
  ScaledSurface& operator=(const ScaledSurface&) = delete;

  [[nodiscard]] wl_surface* Surface() const { return surface_; }
  // From the next Present on: drawn at `scale`, shown for `fraction` 120ths. The
  // same again changes nothing; false then.
  bool SetScale(int scale, int fraction);
  [[nodiscard]] int Scale() const { return scale_; }
  [[nodiscard]] int Fraction() const { return fraction_; }
  [[nodiscard]] int PixelsW() const { return w_ * scale_; }
  [[nodiscard]] int PixelsH() const { return h_ * scale_; }
  // The size it shows at on the desktop, in the compositor's units.
  [[nodiscard]] int ExtentW() const;
  [[nodiscard]] int ExtentH() const;

  // A new buffer drawn by `draw(ArgbCanvas&)`, committed with `outline` (rows of
  // buffer pixels) as its input and opaque regions.
  template <typename Draw>
  void Present(const std::vector<layout::Span>& outline, Draw draw) {
    ShmBuffer& buffer = pool_.Next(PixelsW(), PixelsH());
    ArgbCanvas canvas(buffer.Pixels(), buffer.Width(), buffer.Height());
    draw(canvas);
    Commit(buffer, outline);
  }

 private:
  void Commit(ShmBuffer& buffer, const std::vector<layout::Span>& outline);

  WaylandConnection& connection_;
  int w_;
  int h_;
  int scale_ = 1;
  int fraction_ = 120;
  bool size_changed_ = true;  // the regions and the shown size are to be set again
  wl_surface* surface_;
  wp_viewport* viewport_ = nullptr;
  BufferPool pool_;
};

}  // namespace deskcalc
