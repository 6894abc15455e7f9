/*
 * Connects to the compositor, binds the three globals it needs, fills a shared-memory buffer and
 * then serves events until the connection fails. A Floor on ShowFloorWindow's stack carries the
 * bound objects into the callbacks, which run while that function is dispatching. The picture is
 * not attached during set-up: the first commit is empty, and Configure attaches the buffer once
 * the compositor has answered it.
 */
#include "bench/wayland_floor_window.h"

#include <cstdint>
#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

#include <wayland-client.h>

#include "xdg-shell-client-protocol.h"

namespace {

constexpr int kW = 106;
constexpr int kH = 168;

struct Floor {
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  xdg_wm_base* shell = nullptr;
  wl_surface* surface = nullptr;
  wl_buffer* buffer = nullptr;
};

void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
  auto* floor = static_cast<Floor*>(data);
  if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
    floor->compositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 1));
  } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
    floor->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0) {
    floor->shell = static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
  }
}
// libwayland aborts when an event arrives whose listener entry is null, so the handler has to
// exist even though it has nothing to do.
void GlobalRemove(void*, wl_registry*, std::uint32_t) {}
void Ping(void*, xdg_wm_base* shell, std::uint32_t serial) { xdg_wm_base_pong(shell, serial); }
void Configure(void* data, xdg_surface* surface, std::uint32_t serial) {
  auto* floor = static_cast<Floor*>(data);
  // The acknowledgement must precede the commit, which then counts as the answer to this
  // configure. The pixels stay unchanged after the first fill, so a later configure can attach the
  // same buffer again.
  xdg_surface_ack_configure(surface, serial);
  wl_surface_attach(floor->surface, floor->buffer, 0, 0);
  wl_surface_damage(floor->surface, 0, 0, kW, kH);
  wl_surface_commit(floor->surface);
}

}  // namespace

bool ShowFloorWindow(const char* title) {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return false;
  Floor floor;
  wl_registry* registry = wl_display_get_registry(display);
  // libwayland keeps the pointer to a listener rather than a copy, hence static storage.
  static const wl_registry_listener kRegistry{.global = Global, .global_remove = GlobalRemove};
  wl_registry_add_listener(registry, &kRegistry, &floor);
  // Returns after the compositor has handled the registry request, so Global has already run for
  // the globals it announced.
  wl_display_roundtrip(display);
  if (floor.compositor == nullptr || floor.shm == nullptr || floor.shell == nullptr) return false;
  static const xdg_wm_base_listener kShell{.ping = Ping};
  xdg_wm_base_add_listener(floor.shell, &kShell, nullptr);

  const int fd = memfd_create("floor", MFD_CLOEXEC);
  // 106 * 168 pixels of 4 bytes are 71232 bytes; one row is 424.
  if (fd < 0 || ftruncate(fd, kW * kH * 4) != 0) return false;
  void* pixels = mmap(nullptr, kW * kH * 4, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (pixels == MAP_FAILED) return false;
  std::memset(pixels, 0xff, kW * kH * 4);
  wl_shm_pool* pool = wl_shm_create_pool(floor.shm, fd, kW * kH * 4);
  floor.buffer = wl_shm_pool_create_buffer(pool, 0, kW, kH, kW * 4, WL_SHM_FORMAT_XRGB8888);

  floor.surface = wl_compositor_create_surface(floor.compositor);
  xdg_surface* shell_surface = xdg_wm_base_get_xdg_surface(floor.shell, floor.surface);
  static const xdg_surface_listener kSurface{.configure = Configure};
  xdg_surface_add_listener(shell_surface, &kSurface, &floor);
  xdg_toplevel* toplevel = xdg_surface_get_toplevel(shell_surface);
  xdg_toplevel_set_title(toplevel, title);
  // xdg-shell forbids a buffer before the first configure; this bare commit is what asks for that
  // configure.
  wl_surface_commit(floor.surface);
  while (wl_display_dispatch(display) >= 0) {
  }
  return true;
}
