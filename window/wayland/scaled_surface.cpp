/*
 * Keeps a wl_surface's buffer size, desktop size and regions in step as its scale changes.
 * SetScale only records the new scale and fraction; the next Present draws a buffer at that scale
 * and hands it to Commit, which sends any pending size and regions with the buffer in one
 * wl_surface_commit.
 */
#include "window/wayland/scaled_surface.h"

#include <cassert>

#include <wayland-client.h>

#include "viewporter-client-protocol.h"
#include "window/model/surface_scale.h"
#include "window/wayland/surface_region.h"
#include "window/wayland/wayland_connection.h"

namespace deskcalc {

ScaledSurface::ScaledSurface(WaylandConnection& connection, int w, int h)
    : connection_(connection),
      w_(w),
      h_(h),
      surface_(wl_compositor_create_surface(connection.Compositor())),
      pool_(connection.Shm()) {
  if (connection_.Viewporter() != nullptr) viewport_ = wp_viewporter_get_viewport(connection_.Viewporter(), surface_);
}

ScaledSurface::~ScaledSurface() {
  if (viewport_ != nullptr) wp_viewport_destroy(viewport_);
  wl_surface_destroy(surface_);
}

bool ScaledSurface::SetScale(int scale, int fraction) {
  assert(scale >= 1 && fraction >= 1);
  if (scale == scale_ && fraction == fraction_) return false;
  scale_ = scale;
  fraction_ = fraction;
  size_changed_ = true;
  return true;
}

// Without a viewport the buffer's own scale says the size: a fraction is then the
// compositor's to scale to.
int ScaledSurface::ExtentW() const { return viewport_ != nullptr ? DesktopExtent(PixelsW(), fraction_) : w_; }
int ScaledSurface::ExtentH() const { return viewport_ != nullptr ? DesktopExtent(PixelsH(), fraction_) : h_; }

void ScaledSurface::Commit(ShmBuffer& buffer, const std::vector<layout::Span>& outline) {
  // Starts true, so the first commit sets the size and regions too. The outline is read only here:
  // a different outline at an unchanged scale and fraction is not sent.
  if (size_changed_) {
    if (viewport_ != nullptr) {
      wp_viewport_set_destination(viewport_, ExtentW(), ExtentH());
    } else {
      // A picture 200 wide at scale 2 has a 400-pixel buffer, which buffer scale 2 shows at 200
      // units.
      wl_surface_set_buffer_scale(surface_, scale_);
    }
    wl_compositor* compositor = connection_.Compositor();
    for (const RegionUse use : {RegionUse::Input, RegionUse::Opaque}) {
      wl_region* region = OutlineRegion(compositor, outline, PixelsW(), PixelsH(), ExtentW(), ExtentH(), use);
      if (use == RegionUse::Input) {
        wl_surface_set_input_region(surface_, region);
      } else {
        wl_surface_set_opaque_region(surface_, region);
      }
      // The surface took a copy of the region, so this one can go before the commit.
      wl_region_destroy(region);
    }
    size_changed_ = false;
  }
  wl_surface_attach(surface_, buffer.Buffer(), 0, 0);
  // damage_buffer counts in buffer pixels, the older damage in the surface's own units, hence the
  // two sizes.
  if (connection_.CompositorVersion() >= WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION) {
    wl_surface_damage_buffer(surface_, 0, 0, buffer.Width(), buffer.Height());
  } else {
    wl_surface_damage(surface_, 0, 0, ExtentW(), ExtentH());
  }
  buffer.Attached();
  wl_surface_commit(surface_);
}

}  // namespace deskcalc
