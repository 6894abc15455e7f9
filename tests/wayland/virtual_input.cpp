/*
 * Sends made-up pointer and keyboard events to a compositor over a single Wayland connection, by
 * one of two routes. The constructor collects what the registry announces through Global and
 * settles the route: a non-null fake_ means kwin's fake input, otherwise a virtual pointer and a
 * virtual keyboard with its own keymap are created. MoveTo, Button and Tap test fake_ first, send
 * their requests and end in Sync, so their effects reach the compositor in call order.
 */
#include "tests/wayland/virtual_input.h"

#include <chrono>
#include <cstring>
#include <thread>
#include <stdexcept>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include "fake-input-client-protocol.h"
#include "tests/wayland/compositor_session.h"
#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace deskcalc::waylandtest {

namespace {

// The keymap the keyboard types with, as a compositor takes it: a file of its text.
int KeymapFile(const std::string& text) {
  // Close-on-exec keeps the descriptor out of programs the test starts while it is open.
  const int fd = memfd_create("test-keymap", MFD_CLOEXEC);
  if (fd < 0) throw std::runtime_error("no memory for the keymap");
  // The terminating NUL is part of the file, so the size announced with the keymap has to count it
  // too.
  const std::size_t size = text.size() + 1;
  if (write(fd, text.c_str(), size) != static_cast<ssize_t>(size)) throw std::runtime_error("cannot write the keymap");
  return fd;
}

}  // namespace

// Leaves the object ready for input on one route, or throws. The registry listener has to be in
// place before the first roundtrip, since the globals are delivered to Global during it.
VirtualInput::VirtualInput(const CompositorSession& session) : session_(session) {
  display_ = wl_display_connect(session.Socket().c_str());
  if (display_ == nullptr) throw std::runtime_error("the test cannot connect to " + session.Socket());
  registry_ = wl_display_get_registry(display_);
  static const wl_registry_listener kListener{.global = Global, .global_remove = GlobalRemove};
  wl_registry_add_listener(registry_, &kListener, this);
  // A compositor that has just opened its socket may make its seat a moment later.
  const auto offered = [this] { return (seat_ != nullptr && pointers_ != nullptr && keyboards_ != nullptr) || fake_ != nullptr; };
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The roundtrip stands first in the condition, so the registry is read at least once before
  // anything is judged missing. A failed connection ends the loop early, and the check below then
  // decides.
  while (wl_display_roundtrip(display_) >= 0 && !offered() && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!offered()) {
    throw std::runtime_error("the compositor offers no seat with a virtual pointer and keyboard, nor fake input");
  }
  // This route ends here: pointer_ and keyboard_ stay null, and no keymap is sent because the fake
  // input takes bare key codes. It is also taken when the compositor offers both routes.
  if (fake_ != nullptr) {
    // kwin grants what its desktop file lets a client use once it has said why.
    org_kde_kwin_fake_input_authenticate(fake_, "deskcalc tests", "drive the calculator under test");
    Sync();
    return;
  }
  pointer_ = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(pointers_, seat_);
  keyboard_ = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(keyboards_, seat_);

  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  const xkb_rule_names us{.rules = "evdev", .model = "pc105", .layout = "us", .variant = "", .options = ""};
  xkb_keymap* keymap = xkb_keymap_new_from_names(context, &us, XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (keymap == nullptr) throw std::runtime_error("no US keymap for the test's keyboard");
  // The text is allocated for the caller, so it is copied into a string and freed at once.
  char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
  const std::string keymap_text(text);
  std::free(text);
  // The keymap gives each modifier an index, while the modifiers request takes a bit mask: index 3
  // becomes 1 << 3 = 8. The masks are read before the keymap is released and fit only the keymap
  // sent below.
  alt_ = 1u << xkb_keymap_mod_get_index(keymap, XKB_MOD_NAME_ALT);
  shift_ = 1u << xkb_keymap_mod_get_index(keymap, XKB_MOD_NAME_SHIFT);
  ctrl_ = 1u << xkb_keymap_mod_get_index(keymap, XKB_MOD_NAME_CTRL);
  xkb_keymap_unref(keymap);
  xkb_context_unref(context);
  const int fd = KeymapFile(keymap_text);
  zwp_virtual_keyboard_v1_keymap(keyboard_, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                 static_cast<std::uint32_t>(keymap_text.size() + 1));
  // libwayland duplicates a descriptor when the request is queued, so this one can be closed
  // before the compositor has read it.
  close(fd);
  Sync();
}

// Either route leaves some of these null, hence the checks. The final roundtrip pushes the destroy
// requests out before the connection they travel on is closed.
VirtualInput::~VirtualInput() {
  if (keyboard_ != nullptr) zwp_virtual_keyboard_v1_destroy(keyboard_);
  if (pointer_ != nullptr) zwlr_virtual_pointer_v1_destroy(pointer_);
  if (pointers_ != nullptr) zwlr_virtual_pointer_manager_v1_destroy(pointers_);
  if (keyboards_ != nullptr) zwp_virtual_keyboard_manager_v1_destroy(keyboards_);
  if (fake_ != nullptr) org_kde_kwin_fake_input_destroy(fake_);
  if (seat_ != nullptr) wl_seat_destroy(seat_);
  if (registry_ != nullptr) wl_registry_destroy(registry_);
  wl_display_roundtrip(display_);
  wl_display_disconnect(display_);
}

// Runs inside wl_display_roundtrip, once for each announced global, with the object itself as
// `data`. Only the first seat is bound; a second one is passed over.
void VirtualInput::Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                          std::uint32_t version) {
  auto* self = static_cast<VirtualInput*>(data);
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && self->seat_ == nullptr) {
    self->seat_ = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
    self->pointers_ = static_cast<zwlr_virtual_pointer_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
  } else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0) {
    self->keyboards_ = static_cast<zwp_virtual_keyboard_manager_v1*>(
        wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
  } else if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4) {
    // Version 3 moves to a place, 4 types.
    self->fake_ = static_cast<org_kde_kwin_fake_input*>(
        wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
  }
}

// Empty but needed: libwayland calls the listener's entry when a global goes away. The bound
// pointers are left as they are.
void VirtualInput::GlobalRemove(void*, wl_registry*, std::uint32_t) {}

// A roundtrip returns after the compositor has worked through the requests sent before it, which
// is what lets a caller look at the result straight away.
void VirtualInput::Sync() {
  if (wl_display_roundtrip(display_) < 0) throw std::runtime_error("the compositor closed the test's connection");
}

void VirtualInput::MoveTo(int x, int y) {
  if (fake_ != nullptr) {
    // The scale is asked for on each move, so a change during the test is followed. At scale 2,
    // pixel 300 is sent as 150; the fixed-point type keeps fractions, so pixel 301 goes as 150.5.
    const double scale = session_.OutputScale();
    org_kde_kwin_fake_input_pointer_motion_absolute(fake_, wl_fixed_from_double(x / scale),
                                                    wl_fixed_from_double(y / scale));
    Sync();
    return;
  }
  // Absolute places are fractions of the whole layout: the screen in pixels here.
  zwlr_virtual_pointer_v1_motion_absolute(pointer_, ++time_, static_cast<std::uint32_t>(x),
                                          static_cast<std::uint32_t>(y), kScreenW, kScreenH);
  // The frame closes the group of pointer events that belong together; a motion or button is sent
  // with its own.
  zwlr_virtual_pointer_v1_frame(pointer_);
  Sync();
}

void VirtualInput::Button(std::uint32_t code, bool down) {
  if (fake_ != nullptr) {
    org_kde_kwin_fake_input_button(fake_, code,
                                   down ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    Sync();
    return;
  }
  // time_ is raised before each event, pointer and key alike, so stamps keep growing across both
  // devices; they are a counter, not a clock.
  zwlr_virtual_pointer_v1_button(pointer_, ++time_, code,
                                 down ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
  zwlr_virtual_pointer_v1_frame(pointer_);
  Sync();
}

void VirtualInput::Modifiers(Held held) {
  std::uint32_t mask = 0;
  switch (held) {
    case Held::Nothing: break;
    case Held::Alt: mask = alt_; break;
    case Held::Shift: mask = shift_; break;
    case Held::Ctrl: mask = ctrl_; break;
  }
  // The mask goes in as the depressed modifiers, with latched, locked and layout group at 0. Each
  // call states the whole set, so Held::Nothing releases whatever was held.
  zwp_virtual_keyboard_v1_modifiers(keyboard_, mask, 0, 0, 0);
}

// For the fake input route only. Held::Nothing returns before any request, which lets Tap call
// this without a check.
void VirtualInput::ModifierKey(Held held, bool down) {
  std::uint32_t key = 0;
  switch (held) {
    case Held::Nothing: return;
    case Held::Alt: key = kKeyLeftAlt; break;
    case Held::Shift: key = kKeyLeftShift; break;
    case Held::Ctrl: key = kKeyLeftCtrl; break;
  }
  org_kde_kwin_fake_input_keyboard_key(fake_, key,
                                       down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
}

// The modifier goes down before the key and up after it, so both key events fall within its hold.
// Requests on one connection are handled in order, so a single Sync at the end covers them all.
void VirtualInput::Tap(std::uint32_t key, Held held) {
  if (fake_ != nullptr) {
    ModifierKey(held, true);
    org_kde_kwin_fake_input_keyboard_key(fake_, key, WL_KEYBOARD_KEY_STATE_PRESSED);
    org_kde_kwin_fake_input_keyboard_key(fake_, key, WL_KEYBOARD_KEY_STATE_RELEASED);
    ModifierKey(held, false);
    Sync();
    return;
  }
  if (held != Held::Nothing) Modifiers(held);
  zwp_virtual_keyboard_v1_key(keyboard_, ++time_, key, WL_KEYBOARD_KEY_STATE_PRESSED);
  zwp_virtual_keyboard_v1_key(keyboard_, ++time_, key, WL_KEYBOARD_KEY_STATE_RELEASED);
  if (held != Held::Nothing) Modifiers(Held::Nothing);
  Sync();
}

}  // namespace deskcalc::waylandtest
