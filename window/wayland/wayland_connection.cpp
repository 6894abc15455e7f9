/*
 * Connects to the compositor, binds the globals it announces and keeps track of its outputs. Open
 * runs two round trips with a time limit, during which Global fills in the connection's fields;
 * after that the same handlers run whenever events are dispatched. A seat is at first just noted
 * by name, and bound when BindSeat is called. Failures while opening give nullptr, while later
 * ones in Flush, Roundtrip and DispatchOnce go to Lost, which ends the program.
 */
#include "window/wayland/wayland_connection.h"

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <poll.h>

#include <wayland-client.h>

#include "fractional-scale-v1-client-protocol.h"
#include "plasma-shell-client-protocol.h"
#include "viewporter-client-protocol.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace deskcalc {

namespace {

// Binding above the offered version is a protocol error, so the lower of the two is taken: offered
// 6 and wanted 4 binds 4, offered 3 binds 3. T must be the type that `interface` describes, since
// the cast is unchecked.
template <typename T>
T* Bind(wl_registry* registry, std::uint32_t name, const wl_interface* interface, std::uint32_t offered,
        std::uint32_t wanted) {
  return static_cast<T*>(wl_registry_bind(registry, name, interface, std::min(offered, wanted)));
}

// A compositor may treat a client that leaves its pings unanswered as hung.
void Ping(void*, xdg_wm_base* shell, std::uint32_t serial) { xdg_wm_base_pong(shell, serial); }
const xdg_wm_base_listener kShellListener{Ping};

// A compositor that takes the connection but never answers (hung, or a stale
// socket's new owner) is given this long before start-up looks elsewhere.
constexpr int kAnswerLimitMs = 5000;

// `data` is the flag on RoundtripWithin's stack, which AnsweredBy watches.
void Done(void* data, wl_callback*, std::uint32_t) { *static_cast<bool*>(data) = true; }

// Waits for the compositor's answer to `callback` until `until`.
bool AnsweredBy(wl_display* display, const bool& done, std::chrono::steady_clock::time_point until) {
  while (!done) {
    if (wl_display_dispatch_pending(display) < 0) return false;
    if (done) break;
    // EAGAIN means the socket is full; the rest of the requests stay queued for the flush of the
    // next pass.
    if (wl_display_flush(display) < 0 && errno != EAGAIN) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    // The cast cuts off fractions, so less than a millisecond left already counts as none.
    if (left.count() <= 0) return false;
    // This fails when events are already queued, and the next pass dispatches them. Once it
    // succeeds, it must be matched by a read or a cancel on each way out.
    if (wl_display_prepare_read(display) != 0) continue;
    pollfd ready{.fd = wl_display_get_fd(display), .events = POLLIN, .revents = 0};
    // A timeout and an interrupted poll both come here; the next pass works out the time left
    // again and gives up if there is none.
    if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
      wl_display_cancel_read(display);
      continue;
    }
    if (wl_display_read_events(display) < 0) return false;
  }
  return true;
}

// A round trip that gives up after `limit_ms`: false then, or when the connection fails.
bool RoundtripWithin(wl_display* display, int limit_ms) {
  bool done = false;
  static const wl_callback_listener kListener{.done = Done};
  wl_callback* callback = wl_display_sync(display);
  wl_callback_add_listener(callback, &kListener, &done);
  const bool answered =
      AnsweredBy(display, done, std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms));
  // Destroyed whether answered or not: a late answer would otherwise have Done write to `done`
  // after this frame is gone.
  wl_callback_destroy(callback);
  return answered;
}

// The library aborts on an event whose handler is null, so events of no interest still need a
// function.
void Ignore(void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, const char*,
            const char*, std::int32_t) {}
void IgnoreMode(void*, wl_output*, std::uint32_t, std::int32_t, std::int32_t, std::int32_t) {}

}  // namespace

std::unique_ptr<WaylandConnection> WaylandConnection::Open() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return nullptr;
  std::unique_ptr<WaylandConnection> connection(new WaylandConnection());
  // Set before the first early return, because the destructor disconnects it without a null check.
  connection->display_ = display;
  connection->registry_ = wl_display_get_registry(display);
  static const wl_registry_listener kRegistryListener{Global, GlobalRemove};
  wl_registry_add_listener(connection->registry_, &kRegistryListener, connection.get());
  // The globals, then the first events of those bound (the outputs' scales).
  for (int round = 0; round < 2; ++round) {
    // The limit holds for each round, so a slow compositor can take up to about 10 seconds in all.
    // Returning here destroys the half-made connection.
    if (!RoundtripWithin(display, kAnswerLimitMs)) return nullptr;
  }
  // Only these four are required; a missing seat, viewporter or other extra leaves its field null
  // and the connection usable.
  if (connection->shell_ == nullptr || connection->compositor_ == nullptr || connection->shm_ == nullptr ||
      connection->subcompositor_ == nullptr) {
    return nullptr;
  }
  return connection;
}

// Any of the globals may be null here, as Open also drops connections that were only partly
// filled. The display goes last, since the proxies belong to it.
WaylandConnection::~WaylandConnection() {
  for (const Output& output : outputs_) wl_output_destroy(output.output);
  if (plasma_shell_ != nullptr) org_kde_plasma_shell_destroy(plasma_shell_);
  if (decorations_ != nullptr) zxdg_decoration_manager_v1_destroy(decorations_);
  if (fractional_ != nullptr) wp_fractional_scale_manager_v1_destroy(fractional_);
  if (viewporter_ != nullptr) wp_viewporter_destroy(viewporter_);
  if (seat_ != nullptr) wl_seat_destroy(seat_);
  if (shell_ != nullptr) xdg_wm_base_destroy(shell_);
  if (shm_ != nullptr) wl_shm_destroy(shm_);
  if (subcompositor_ != nullptr) wl_subcompositor_destroy(subcompositor_);
  if (compositor_ != nullptr) wl_compositor_destroy(compositor_);
  if (registry_ != nullptr) wl_registry_destroy(registry_);
  wl_display_disconnect(display_);
}

// Runs for each global announced, during Open and later. The null checks keep the first of each
// kind, while outputs are all taken.
void WaylandConnection::Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                               std::uint32_t version) {
  auto* self = static_cast<WaylandConnection*>(data);
  const auto is = [interface](const wl_interface& known) { return std::strcmp(interface, known.name) == 0; };
  if (is(wl_compositor_interface) && self->compositor_ == nullptr) {
    // Version 4 damages in buffer pixels; 3 sets the buffer's scale.
    self->compositor_ = Bind<wl_compositor>(registry, name, &wl_compositor_interface, version, 4);
    // Kept as bound, not as offered: a compositor at version 6 gives 4 here, and requests newer
    // than that must not be sent.
    self->compositor_version_ = std::min(version, 4u);
  } else if (is(wl_subcompositor_interface) && self->subcompositor_ == nullptr) {
    self->subcompositor_ = Bind<wl_subcompositor>(registry, name, &wl_subcompositor_interface, version, 1);
  } else if (is(wl_shm_interface) && self->shm_ == nullptr) {
    self->shm_ = Bind<wl_shm>(registry, name, &wl_shm_interface, version, 1);
  } else if (is(xdg_wm_base_interface) && self->shell_ == nullptr) {
    self->shell_ = Bind<xdg_wm_base>(registry, name, &xdg_wm_base_interface, version, 2);
    xdg_wm_base_add_listener(self->shell_, &kShellListener, self);
  } else if (is(wl_seat_interface) && self->seat_name_ == 0) {
    // Bound once its reader listens: its first event tells what it has. A seat
    // the compositor makes after the window is up is read from then on.
    self->seat_name_ = name;
    self->seat_version_ = std::min(version, 5u);
    // During Open no reader is set yet, so the name just stays noted until BindSeat.
    if (self->seat_reader_ != nullptr) self->seat_reader_->SeatOffered();
  } else if (is(wl_output_interface)) {
    self->AddOutput(name, version);
  } else if (is(wp_viewporter_interface) && self->viewporter_ == nullptr) {
    self->viewporter_ = Bind<wp_viewporter>(registry, name, &wp_viewporter_interface, version, 1);
  } else if (is(wp_fractional_scale_manager_v1_interface) && self->fractional_ == nullptr) {
    self->fractional_ = Bind<wp_fractional_scale_manager_v1>(registry, name,
                                                             &wp_fractional_scale_manager_v1_interface, version, 1);
  } else if (is(zxdg_decoration_manager_v1_interface) && self->decorations_ == nullptr) {
    self->decorations_ =
        Bind<zxdg_decoration_manager_v1>(registry, name, &zxdg_decoration_manager_v1_interface, version, 1);
  } else if (is(org_kde_plasma_shell_interface) && self->plasma_shell_ == nullptr && version >= 2) {
    // Version 2 first keeps a surface off the task bar; 5 off the window switcher.
    self->plasma_shell_ = Bind<org_kde_plasma_shell>(registry, name, &org_kde_plasma_shell_interface, version, 5);
  }
}

void WaylandConnection::AddOutput(std::uint32_t name, std::uint32_t version) {
  // Version 2 tells the output's scale, 3 releases it.
  auto* output = Bind<wl_output>(registry_, name, &wl_output_interface, version, 3);
  static const wl_output_listener kOutputListener{
      .geometry = Ignore, .mode = IgnoreMode, .done = OutputDone, .scale = OutputScale,
      // Versions 4 on, not bound.
      .name = nullptr, .description = nullptr};
  // The handlers get the connection, not the Output: entries of the vector move as it grows or
  // shrinks, so they are looked up by their wl_output.
  wl_output_add_listener(output, &kOutputListener, this);
  outputs_.push_back({name, output, 1, 1});
}

// Takes effect at the done event: after a factor of 2, ScaleOf still tells the old scale until
// OutputDone. Factors below 1 become 1.
void WaylandConnection::OutputScale(void* data, wl_output* output, std::int32_t factor) {
  auto* self = static_cast<WaylandConnection*>(data);
  for (Output& known : self->outputs_) {
    if (known.output == output) known.pending_scale = std::max(1, factor);
  }
}

// The watcher is told on each done event, even when the scale is what it was.
void WaylandConnection::OutputDone(void* data, wl_output* output) {
  auto* self = static_cast<WaylandConnection*>(data);
  for (Output& known : self->outputs_) {
    if (known.output == output) known.scale = known.pending_scale;
  }
  if (self->watcher_ != nullptr) self->watcher_->OutputsChanged();
}

void WaylandConnection::GlobalRemove(void* data, wl_registry*, std::uint32_t name) {
  auto* self = static_cast<WaylandConnection*>(data);
  const auto gone = std::find_if(self->outputs_.begin(), self->outputs_.end(),
                                 [name](const Output& output) { return output.name == name; });
  if (gone != self->outputs_.end()) {
    wl_output* output = gone->output;
    // Erased before the watcher is told, so that Outputs and ScaleOf no longer know the output,
    // while the pointer is still good for comparing. It was copied out first because erasing
    // invalidates `gone`.
    self->outputs_.erase(gone);
    if (self->watcher_ != nullptr) self->watcher_->OutputGone(output);
    // The release request does not exist before version 3; for older outputs just the client's
    // side is destroyed.
    if (wl_output_get_version(output) >= WL_OUTPUT_RELEASE_SINCE_VERSION) {
      wl_output_release(output);
    } else {
      wl_output_destroy(output);
    }
  }
  // A seat that goes takes its pointer and keyboard with it: they tell so by
  // their capabilities first. The other globals the calculator needs do not go.
}

// Returns nullptr while no seat has been announced. The caller must add its listener before events
// are next dispatched, or the seat's first capabilities are lost. The version was already capped
// in Global, so Bind is not needed.
wl_seat* WaylandConnection::BindSeat() {
  // Version 5 releases the pointer and keyboard it hands out.
  if (seat_ == nullptr && seat_name_ != 0) {
    seat_ = static_cast<wl_seat*>(wl_registry_bind(registry_, seat_name_, &wl_seat_interface, seat_version_));
  }
  return seat_;
}

int WaylandConnection::ScaleOf(const wl_output* output) const {
  for (const Output& known : outputs_) {
    if (known.output == output) return known.scale;
  }
  // No known output has scale 0, as OutputScale keeps them at 1 or more.
  return 0;
}

// Handlers can run inside this call, because a full socket is waited out by dispatching.
void WaylandConnection::Flush() {
  while (wl_display_flush(display_) < 0) {
    if (errno != EAGAIN) Lost();
    // The socket is full: the compositor reads it as it dispatches.
    if (wl_display_dispatch(display_) < 0) Lost();
  }
}

// Waits without a time limit, unlike the round trips of Open.
void WaylandConnection::Roundtrip() {
  if (wl_display_roundtrip(display_) < 0) Lost();
}

void WaylandConnection::DispatchOnce() {
  if (wl_display_dispatch(display_) < 0) Lost();
}

// The display keeps its first fatal error, so the cause can still be read here. EPROTO means that
// the compositor rejected a request, and the interface and code then tell which rule was broken.
void WaylandConnection::Lost() {
  const int error = wl_display_get_error(display_);
  if (error == EPROTO) {
    const wl_interface* interface = nullptr;
    std::uint32_t id = 0;
    const std::uint32_t code = wl_display_get_protocol_error(display_, &interface, &id);
    std::fprintf(stderr, "deskcalc: the Wayland compositor refused a request (%s, error %u); ending\n",
                 interface != nullptr ? interface->name : "unknown", code);
    std::_Exit(1);
  }
  // With no error recorded, the message falls back on EPIPE, a broken connection.
  std::fprintf(stderr, "deskcalc: the connection to the Wayland compositor was lost (%s); ending\n",
               std::strerror(error != 0 ? error : EPIPE));
  std::_Exit(1);
}

// _Exit runs no destructors or exit handlers, so nothing tries to use the connection again on the
// way out.
void WaylandConnection::Fail(const char* what) {
  std::fprintf(stderr, "deskcalc: %s\n", what);
  std::_Exit(1);
}

}  // namespace deskcalc
