/*
 * Puts one plain surface on a Wayland compositor, in the plasma shell's desktop role, and keeps
 * its connection answered. The constructor binds what it needs, waits for the first configure,
 * attaches a buffer of one colour, and only then starts a thread. From there the thread alone uses
 * the connection, until the destructor wakes it through an eventfd and joins it. Only after that
 * may the objects be let go, as Release talks on the same connection.
 */
#include "tests/wayland/backdrop.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <stdexcept>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <unistd.h>

#include <wayland-client.h>

#include "plasma-shell-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace deskcalc::waylandtest {

// The client's side of every protocol object, with the callbacks that fill it in. A pointer stays
// null until its object is made, which is how Release can tell what there is to destroy. The
// listeners hold this struct's address, so it must outlive the connection.
struct Backdrop::Objects {
  wl_registry* registry = nullptr;
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  xdg_wm_base* shell = nullptr;
  org_kde_plasma_shell* plasma = nullptr;
  wl_surface* surface = nullptr;
  xdg_surface* xdg = nullptr;
  xdg_toplevel* toplevel = nullptr;
  org_kde_plasma_surface* role = nullptr;
  wl_buffer* buffer = nullptr;
  bool configured = false;

  // Runs once for each interface the compositor announces. One that is not offered leaves its
  // pointer null, and the constructor looks for that after the first roundtrip.
  static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                     std::uint32_t version) {
    auto* self = static_cast<Objects*>(data);
    if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
      // Nothing past version 4 is used; never more than the compositor offers.
      self->compositor = static_cast<wl_compositor*>(
          wl_registry_bind(registry, name, &wl_compositor_interface, std::min(version, 4u)));
    } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
      self->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0) {
      self->shell = static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
    } else if (std::strcmp(interface, org_kde_plasma_shell_interface.name) == 0) {
      self->plasma = static_cast<org_kde_plasma_shell*>(wl_registry_bind(registry, name, &org_kde_plasma_shell_interface, 1));
    }
  }
  // Nothing to do, but the entry must be there: libwayland aborts on an event whose listener
  // function is null.
  static void GlobalRemove(void*, wl_registry*, std::uint32_t) {}
  static void Ping(void*, xdg_wm_base* shell, std::uint32_t serial) { xdg_wm_base_pong(shell, serial); }
  // The xdg shell wants the first configure acknowledged before a buffer is committed. The flag
  // ends the constructor's wait; later configures are acknowledged too, on the answering thread.
  static void Configure(void* data, xdg_surface* xdg, std::uint32_t serial) {
    xdg_surface_ack_configure(xdg, serial);
    static_cast<Objects*>(data)->configured = true;
  }
  // Whatever size the compositor suggests, the backdrop keeps the screen's.
  static void ToplevelConfigure(void*, xdg_toplevel*, std::int32_t, std::int32_t, wl_array*) {}
  // A request to close is ignored: only the destructor takes the backdrop down.
  static void Close(void*, xdg_toplevel*) {}
};

namespace {

// One buffer of `rgb`, opaque, `width` x `height`.
wl_buffer* PlainBuffer(wl_shm* shm, int width, int height, std::uint32_t rgb) {
  // Four bytes a pixel, rows without padding: 1280 x 800 gives a stride of 5120 and a size of
  // 4,096,000 bytes.
  const int stride = width * 4;
  const std::size_t size = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
  const int fd = memfd_create("test-backdrop", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, static_cast<off_t>(size)) != 0) {
    if (fd >= 0) close(fd);
    throw std::runtime_error("no memory for the backdrop");
  }
  void* mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (mapped == MAP_FAILED) {
    close(fd);
    throw std::runtime_error("no memory for the backdrop");
  }
  auto* pixels = static_cast<std::uint32_t*>(mapped);
  // The format ignores the top byte, set here all the same: 0x336699 is stored as 0xff336699.
  for (std::size_t i = 0; i < size / 4; ++i) pixels[i] = 0xff000000u | rgb;
  // The mapping is shared, so the pixels stay in the memory file for the compositor to read.
  munmap(mapped, size);
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(size));
  wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
  // The buffer keeps the pool's memory alive, and libwayland has duplicated the descriptor for
  // sending, so both can go now.
  wl_shm_pool_destroy(pool);
  close(fd);
  return buffer;
}

}  // namespace

Backdrop::Backdrop(const std::string& socket, int width, int height, std::uint32_t rgb)
    : objects_(std::make_unique<Objects>()) {
  display_ = wl_display_connect(socket.c_str());
  // Release would be wrong here: it needs an open connection and a registry.
  if (display_ == nullptr) throw std::runtime_error("the backdrop cannot connect to " + socket);
  Objects& o = *objects_;
  o.registry = wl_display_get_registry(display_);
  // Static because libwayland keeps the pointer to the listener and does not copy it.
  static const wl_registry_listener kRegistry{.global = Objects::Global, .global_remove = Objects::GlobalRemove};
  wl_registry_add_listener(o.registry, &kRegistry, &o);
  // The globals are all announced before the roundtrip's own answer, so one is enough to fill the
  // pointers.
  wl_display_roundtrip(display_);
  if (o.compositor == nullptr || o.shm == nullptr || o.shell == nullptr || o.plasma == nullptr) {
    // The destructor does not run when the constructor throws, so what was bound is let go here.
    Release();
    throw std::runtime_error("the compositor offers the backdrop no surface, memory, xdg shell or plasma shell");
  }
  static const xdg_wm_base_listener kShell{.ping = Objects::Ping};
  xdg_wm_base_add_listener(o.shell, &kShell, &o);
  o.surface = wl_compositor_create_surface(o.compositor);
  // Clicks go through it to nothing: it never takes the pointer's or the keyboard's focus by them.
  wl_region* nowhere = wl_compositor_create_region(o.compositor);
  wl_surface_set_input_region(o.surface, nowhere);
  wl_region_destroy(nowhere);
  o.xdg = xdg_wm_base_get_xdg_surface(o.shell, o.surface);
  static const xdg_surface_listener kSurface{.configure = Objects::Configure};
  xdg_surface_add_listener(o.xdg, &kSurface, &o);
  o.toplevel = xdg_surface_get_toplevel(o.xdg);
  // Bound at version 1: neither bounds nor capabilities come.
  static const xdg_toplevel_listener kToplevel{.configure = Objects::ToplevelConfigure, .close = Objects::Close,
                                               .configure_bounds = nullptr, .wm_capabilities = nullptr};
  xdg_toplevel_add_listener(o.toplevel, &kToplevel, &o);
  xdg_toplevel_set_title(o.toplevel, "test backdrop");
  o.role = org_kde_plasma_shell_get_surface(o.plasma, o.surface);
  org_kde_plasma_surface_set_role(o.role, ORG_KDE_PLASMA_SURFACE_ROLE_DESKTOP);
  org_kde_plasma_surface_set_position(o.role, 0, 0);
  // A commit without a buffer asks for the first configure. Attaching one before that configure is
  // a protocol error.
  wl_surface_commit(o.surface);
  while (!o.configured) {
    if (wl_display_dispatch(display_) < 0) {
      Release();
      throw std::runtime_error("the compositor closed the backdrop's connection before showing it");
    }
  }
  o.buffer = PlainBuffer(o.shm, width, height, rgb);
  wl_surface_attach(o.surface, o.buffer, 0, 0);
  wl_surface_damage(o.surface, 0, 0, width, height);
  wl_surface_commit(o.surface);
  // Once this returns, the compositor has handled the commit; a protocol error in it shows as a
  // negative result.
  if (wl_display_roundtrip(display_) < 0) {
    Release();
    throw std::runtime_error("the compositor closed the backdrop's connection");
  }
  stop_ = eventfd(0, EFD_CLOEXEC);
  if (stop_ < 0) {
    Release();
    throw std::runtime_error("no eventfd for the backdrop");
  }
  // Started last: a throw with the thread running would destroy it unjoined and end the process.
  answering_ = std::thread([this] { Answer(); });
}

Backdrop::~Backdrop() {
  const std::uint64_t one = 1;
  // The write makes the eventfd readable, which wakes the poll in Answer. Were it to fail, the
  // join below could wait for ever. If the thread has already ended, the write does no harm.
  if (write(stop_, &one, sizeof one) != sizeof one) std::terminate();
  answering_.join();
  close(stop_);
  Release();
}

// Not to be called while the answering thread runs. The order matters: the toplevel goes before
// its xdg surface, that before the wl_surface, and the shell after the surfaces made from it.
void Backdrop::Release() {
  Objects& o = *objects_;
  if (o.buffer != nullptr) wl_buffer_destroy(o.buffer);
  if (o.role != nullptr) org_kde_plasma_surface_destroy(o.role);
  if (o.toplevel != nullptr) xdg_toplevel_destroy(o.toplevel);
  if (o.xdg != nullptr) xdg_surface_destroy(o.xdg);
  if (o.surface != nullptr) wl_surface_destroy(o.surface);
  if (o.plasma != nullptr) org_kde_plasma_shell_destroy(o.plasma);
  if (o.shell != nullptr) xdg_wm_base_destroy(o.shell);
  if (o.shm != nullptr) wl_shm_destroy(o.shm);
  if (o.compositor != nullptr) wl_compositor_destroy(o.compositor);
  wl_registry_destroy(o.registry);
  // Sees the destroy requests through before the disconnect, which does not flush them. On a dead
  // connection it just fails.
  wl_display_roundtrip(display_);
  wl_display_disconnect(display_);
}

// The compositor's pings answered, whatever else it sends read and let be, until
// the backdrop goes or the compositor does.
void Backdrop::Answer() {
  while (true) {
    // A read can be prepared only with the event queue empty, so waiting events are dispatched
    // first. Once prepared, each path must either read or cancel.
    while (wl_display_prepare_read(display_) != 0) {
      if (wl_display_dispatch_pending(display_) < 0) return;
    }
    // Sends the pongs queued by the dispatching before the thread sleeps.
    wl_display_flush(display_);
    pollfd watched[2] = {{wl_display_get_fd(display_), POLLIN, 0}, {stop_, POLLIN, 0}};
    const int ready = poll(watched, 2, -1);
    if (ready < 0 && errno == EINTR) {
      wl_display_cancel_read(display_);
      continue;
    }
    // A stop wins over events that arrived with it; those are left unread.
    if (ready < 0 || (watched[1].revents & POLLIN) != 0) {
      wl_display_cancel_read(display_);
      return;
    }
    // Reading ends the prepared read even when it fails, so no cancel is needed. A lost connection
    // wakes the poll and ends the thread by way of a failure here.
    if (wl_display_read_events(display_) < 0) return;
    if (wl_display_dispatch_pending(display_) < 0) return;
  }
}

}  // namespace deskcalc::waylandtest
