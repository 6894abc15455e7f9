/*
 * Puts a themed arrow on the pointer through one surface, made when first needed and reused. Show
 * loads the theme again only when the scale changes, picks an image, commits it to the surface and
 * then names that surface as the cursor. When any step yields nothing it returns early, without
 * setting a cursor.
 */
#include "window/wayland/arrow_cursor.h"

#include <cstdlib>

#include <wayland-client.h>
#include <wayland-cursor.h>

#include "window/wayland/wayland_connection.h"

namespace deskcalc {

namespace {

constexpr int kDefaultSize = 24;

int CursorSize() {
  const char* size = std::getenv("XCURSOR_SIZE");
  if (size == nullptr || *size == '\0') return kDefaultSize;
  char* end = nullptr;
  const long value = std::strtol(size, &end, 10);
  // The whole text must be a number from 1 to 512: "48" gives 48, while "48px", "0" or an
  // overflowing value gives 24.
  return *end == '\0' && value > 0 && value <= 512 ? static_cast<int>(value) : kDefaultSize;
}

}  // namespace

ArrowCursor::ArrowCursor(WaylandConnection& connection) : connection_(connection) {}

ArrowCursor::~ArrowCursor() {
  if (surface_ != nullptr) wl_surface_destroy(surface_);
  if (theme_ != nullptr) wl_cursor_theme_destroy(theme_);
}

void ArrowCursor::Show(wl_pointer* pointer, std::uint32_t serial, int scale) {
  // The scale is recorded even if loading fails, so a missing theme is not tried again until the
  // scale changes.
  if (theme_scale_ != scale) {
    if (theme_ != nullptr) wl_cursor_theme_destroy(theme_);
    theme_ = wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), CursorSize() * scale, connection_.Shm());
    theme_scale_ = scale;
  }
  if (theme_ == nullptr) return;
  wl_cursor* arrow = wl_cursor_theme_get_cursor(theme_, "left_ptr");
  if (arrow == nullptr) arrow = wl_cursor_theme_get_cursor(theme_, "default");
  if (arrow == nullptr || arrow->image_count == 0) return;
  // Only the first image is used, so an animated cursor stands still.
  wl_cursor_image* image = arrow->images[0];
  wl_buffer* buffer = wl_cursor_image_get_buffer(image);
  if (buffer == nullptr) return;
  if (surface_ == nullptr) surface_ = wl_compositor_create_surface(connection_.Compositor());
  // A theme without the size asked for gives the nearest it has: drawn at scale 1
  // when the scale does not divide it, as a compositor may refuse it otherwise.
  const int buffer_scale =
      image->width % static_cast<unsigned>(scale) == 0 && image->height % static_cast<unsigned>(scale) == 0 ? scale : 1;
  wl_surface_set_buffer_scale(surface_, buffer_scale);
  wl_surface_attach(surface_, buffer, 0, 0);
  wl_surface_damage(surface_, 0, 0, static_cast<std::int32_t>(image->width), static_cast<std::int32_t>(image->height));
  wl_surface_commit(surface_);
  // The hotspot is in image pixels but the request wants surface units: at buffer scale 2, a
  // hotspot of 8 becomes 4.
  wl_pointer_set_cursor(pointer, serial, surface_, static_cast<std::int32_t>(image->hotspot_x) / buffer_scale,
                        static_cast<std::int32_t>(image->hotspot_y) / buffer_scale);
}

}  // namespace deskcalc
