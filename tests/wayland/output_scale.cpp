/*
 * Connects to a compositor as a client of its own, gives its one output device a new scale and
 * returns once the compositor has answered. The listeners write what they hear into one Seen on
 * the stack of SetOutputScale: the bound globals, the modes to let go, the configuration's answer.
 * The calls go in a fixed order: a roundtrip for the globals, another for the devices'
 * descriptions, then the configuration, whose answer DispatchUntil awaits up to a deadline. Once
 * connected, success and failure leave by the same cleanup.
 */
#include "tests/wayland/output_scale.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#include <poll.h>

#include <wayland-client.h>

#include "kde-output-device-v2-client-protocol.h"
#include "kde-output-management-v2-client-protocol.h"

namespace deskcalc::waylandtest {

namespace {

// The globals this needs, and the configuration's answer.
struct Seen {
  // The first one offered; null until Global has bound it.
  kde_output_management_v2* management = nullptr;
  // One for each device global announced, so the size tells whether there is exactly one output to
  // scale.
  std::vector<kde_output_device_v2*> devices;
  std::vector<kde_output_device_mode_v2*> modes;  // each the compositor makes, to let go
  // None until the configuration is answered; the change away from it ends the wait.
  enum class Answer { None, Applied, Failed } answer = Answer::None;
};

// Called by libwayland for each global announced, while events are dispatched; `data` is the Seen
// given with the listener.
void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version) {
  auto* seen = static_cast<Seen*>(data);
  if (std::strcmp(interface, kde_output_management_v2_interface.name) == 0 && seen->management == nullptr) {
    // Version 1 has all that is asked here; never more than offered.
    seen->management = static_cast<kde_output_management_v2*>(
        wl_registry_bind(registry, name, &kde_output_management_v2_interface, std::min(version, 1u)));
  } else if (std::strcmp(interface, kde_output_device_v2_interface.name) == 0) {
    // Version 1 also keeps away events added later, whose handlers kDeviceListener may leave null.
    seen->devices.push_back(static_cast<kde_output_device_v2*>(
        wl_registry_bind(registry, name, &kde_output_device_v2_interface, std::min(version, 1u))));
  }
}
// Empty but needed: libwayland aborts the process on an event whose handler is null.
void GlobalRemove(void*, wl_registry*, std::uint32_t) {}

// The device's description is not needed: only which device it is. Its modes come
// as objects of their own, let go with the rest.
const kde_output_device_v2_listener kDeviceListener{
    .geometry = [](void*, kde_output_device_v2*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                   const char*, const char*, std::int32_t) {},
    .current_mode = [](void*, kde_output_device_v2*, kde_output_device_mode_v2*) {},
    .mode = [](void* data, kde_output_device_v2*, kde_output_device_mode_v2* mode) {
      // The mode gets no listener of its own, so events on it are dropped; only its proxy is kept.
      static_cast<Seen*>(data)->modes.push_back(mode);
    },
    .done = [](void*, kde_output_device_v2*) {},
    .scale = [](void*, kde_output_device_v2*, wl_fixed_t) {},
    .edid = [](void*, kde_output_device_v2*, const char*) {},
    .enabled = [](void*, kde_output_device_v2*, std::int32_t) {},
    .uuid = [](void*, kde_output_device_v2*, const char*) {},
    .serial_number = [](void*, kde_output_device_v2*, const char*) {},
    .eisa_id = [](void*, kde_output_device_v2*, const char*) {},
    .capabilities = [](void*, kde_output_device_v2*, std::uint32_t) {},
    .overscan = [](void*, kde_output_device_v2*, std::uint32_t) {},
    .vrr_policy = [](void*, kde_output_device_v2*, std::uint32_t) {},
    .rgb_range = [](void*, kde_output_device_v2*, std::uint32_t) {},
    .name = [](void*, kde_output_device_v2*, const char*) {},
};

// The handlers only record the answer. The exception for a failure is thrown later by
// SetOutputScale, outside libwayland's C frames.
const kde_output_configuration_v2_listener kConfigurationListener{
    .applied = [](void* data, kde_output_configuration_v2*) { static_cast<Seen*>(data)->answer = Seen::Answer::Applied; },
    .failed = [](void* data, kde_output_configuration_v2*) { static_cast<Seen*>(data)->answer = Seen::Answer::Failed; },
};

// Events dispatched until `done`, for no longer than until `until`; false when the
// time ran out first. Throws when the connection fails.
template <typename Done>
bool DispatchUntil(wl_display* display, const Done& done, std::chrono::steady_clock::time_point until) {
  // Each round follows libwayland's reading order: prepare, flush, poll, then read or cancel. Each
  // prepare that succeeds is paired with one read or one cancel on whichever way the round ends.
  while (!done()) {
    // Preparing is refused while events are still queued, so the queue is emptied first.
    while (wl_display_prepare_read(display) != 0) {
      if (wl_display_dispatch_pending(display) < 0) throw std::runtime_error("the compositor closed the connection");
    }
    // The dispatching above may have brought the answer already; polling now would wait for an
    // event that has come and gone.
    if (done()) {
      wl_display_cancel_read(display);
      return true;
    }
    // Requests sit in the client's buffer until flushed: without this the apply might not reach
    // the compositor before the poll.
    wl_display_flush(display);
    // The cast drops fractions: with 0.7 ms left this is 0, and the wait ends.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      wl_display_cancel_read(display);
      return false;
    }
    pollfd fd{.fd = wl_display_get_fd(display), .events = POLLIN, .revents = 0};
    const int ready = poll(&fd, 1, static_cast<int>(left.count()));
    // 0 is a timeout and EINTR a signal: both go round again, where the time left is worked out
    // afresh.
    if (ready <= 0) {
      wl_display_cancel_read(display);
      if (ready < 0 && errno != EINTR) throw std::runtime_error("cannot wait for the compositor");
      continue;
    }
    // Reading only queues the events; the handlers that can make `done` true run in the dispatch
    // after it.
    if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0) {
      throw std::runtime_error("the compositor closed the connection");
    }
  }
  return true;
}

}  // namespace

// `timeout` counts from the apply; the two roundtrips before it are not part of it.
void SetOutputScale(const std::string& socket, double scale, std::chrono::milliseconds timeout) {
  wl_display* display = wl_display_connect(socket.c_str());
  if (display == nullptr) throw std::runtime_error("cannot connect to " + socket);
  Seen seen;
  wl_registry* registry = wl_display_get_registry(display);
  static const wl_registry_listener kListener{.global = Global, .global_remove = GlobalRemove};
  wl_registry_add_listener(registry, &kListener, &seen);
  kde_output_configuration_v2* configuration = nullptr;
  // Destroys the objects made from others before those they came from. The last roundtrip lets the
  // compositor take in these requests before the connection closes; on a connection already broken
  // it fails at once, and its result is not needed.
  const auto release = [&] {
    if (configuration != nullptr) kde_output_configuration_v2_destroy(configuration);
    for (kde_output_device_mode_v2* mode : seen.modes) kde_output_device_mode_v2_destroy(mode);
    for (kde_output_device_v2* device : seen.devices) kde_output_device_v2_destroy(device);
    if (seen.management != nullptr) kde_output_management_v2_destroy(seen.management);
    wl_registry_destroy(registry);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
  };
  try {
    // The globals, then each device's description, which comes once it is bound.
    if (wl_display_roundtrip(display) < 0) throw std::runtime_error("the compositor closed the connection");
    // Added before the second roundtrip, since events dispatched to a proxy without a listener are
    // dropped, and the modes they bring would not be recorded.
    for (kde_output_device_v2* device : seen.devices) kde_output_device_v2_add_listener(device, &kDeviceListener, &seen);
    if (wl_display_roundtrip(display) < 0) throw std::runtime_error("the compositor closed the connection");
    if (seen.management == nullptr) throw std::runtime_error("the compositor offers no kde_output_management_v2");
    if (seen.devices.size() != 1) {
      throw std::runtime_error("the compositor offers " + std::to_string(seen.devices.size()) +
                               " kde_output_device_v2, not one");
    }
    configuration = kde_output_management_v2_create_configuration(seen.management);
    kde_output_configuration_v2_add_listener(configuration, &kConfigurationListener, &seen);
    // wl_fixed_t counts in steps of 1/256, so 1.5 goes out exactly, as 384. This only fills in the
    // configuration; the apply puts it to the compositor.
    kde_output_configuration_v2_scale(configuration, seen.devices[0], wl_fixed_from_double(scale));
    kde_output_configuration_v2_apply(configuration);
    const bool answered = DispatchUntil(
        display, [&] { return seen.answer != Seen::Answer::None; }, std::chrono::steady_clock::now() + timeout);
    if (!answered) throw std::runtime_error("the compositor did not answer the new scale");
    if (seen.answer == Seen::Answer::Failed) {
      throw std::runtime_error("the compositor failed the configuration of scale " + std::to_string(scale));
    }
  } catch (...) {
    release();
    throw;
  }
  release();
}

}  // namespace deskcalc::waylandtest
