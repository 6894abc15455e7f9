/*
 * Turns the seat's pointer and keyboard events into a queue of plain events, each tagged with its
 * surface, and hands them one at a time to the target routed for that surface. The Wayland
 * callbacks record focus, serials and modifiers at once and queue the rest; RunOne delivers later,
 * outside the callbacks, so a target may wait in a loop of its own while further events are taken.
 * A surface must be routed before its events are run and unrouted before its target goes.
 */
#include "window/wayland/seat_input.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <iterator>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include "window/model/close_keys.h"
#include "window/model/mouse_button.h"
#include "window/wayland/arrow_cursor.h"

namespace deskcalc {

SeatInput::SeatInput(WaylandConnection& connection, ArrowCursor& cursor)
    : connection_(connection), cursor_(cursor) {
  connection_.SetPendingWork(this);
  connection_.ReadSeat(this);
  SeatOffered();
}

// Binds at most one seat: once the connection has one, a further offer changes nothing. When
// BindSeat gives none, a later call can try again.
void SeatInput::SeatOffered() {
  if (connection_.Seat() != nullptr) return;
  if (wl_seat* seat = connection_.BindSeat()) {
    // libwayland keeps the listener's address, not a copy, so the table has to be static.
    static const wl_seat_listener kListener{.capabilities = Capabilities, .name = Name};
    wl_seat_add_listener(seat, &kListener, this);
  }
}

SeatInput::~SeatInput() {
  connection_.ReadSeat(nullptr);
  connection_.SetPendingWork(nullptr);
  DropPointer();
  DropKeyboard();
  if (xkb_ != nullptr) xkb_context_unref(xkb_);
}

// Can be called in any state, since each handle is reset to its empty value. The descriptor is
// still open here only if ReadKeymap has not taken it.
void SeatInput::DropKeymap() {
  if (state_ != nullptr) xkb_state_unref(state_);
  if (keymap_ != nullptr) xkb_keymap_unref(keymap_);
  state_ = nullptr;
  keymap_ = nullptr;
  if (keymap_fd_ >= 0) close(keymap_fd_);
  keymap_fd_ = -1;
}

// Parses the pending keymap at most once. The descriptor is taken out of the member first, so a
// failure is not retried: state_ stays null and key presses are dropped until the compositor sends
// another keymap.
void SeatInput::ReadKeymap() {
  if (keymap_fd_ < 0) return;
  const int fd = keymap_fd_;
  keymap_fd_ = -1;
  if (xkb_ == nullptr) xkb_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  // No further than the file goes: a page mapped past its end would kill the
  // program when read.
  struct stat file {};
  if (xkb_ == nullptr || fstat(fd, &file) != 0 || file.st_size <= 0) {
    close(fd);
    return;
  }
  // With 70000 bytes told and a file of 65536, 65536 are mapped. The file's size is capped before
  // the cast because a length past 32 bits would wrap: 4294967297 would become 1.
  keymap_size_ = std::min(keymap_size_, static_cast<std::uint32_t>(std::min<off_t>(file.st_size, UINT32_MAX)));
  // The protocol requires a private mapping from wl_keyboard version 7 on. The mapping outlives
  // the descriptor, which is closed next.
  void* map = mmap(nullptr, keymap_size_, PROT_READ, MAP_PRIVATE, fd, 0);
  close(fd);
  if (map == MAP_FAILED) return;
  // The keymap is text within the size told, ended by a zero the parser must not
  // see, or by the size itself when the compositor sent none.
  const char* text = static_cast<const char*>(map);
  keymap_ = xkb_keymap_new_from_buffer(xkb_, text, strnlen(text, keymap_size_), XKB_KEYMAP_FORMAT_TEXT_V1,
                                       XKB_KEYMAP_COMPILE_NO_FLAGS);
  munmap(map, keymap_size_);
  if (keymap_ == nullptr) return;
  state_ = xkb_state_new(keymap_);
  if (state_ != nullptr) {
    // Modifiers may have been told before the keymap was parsed, so the last ones are replayed
    // into the new state. The group goes in as the locked layout.
    xkb_state_update_mask(state_, modifiers_.depressed, modifiers_.latched, modifiers_.locked, 0, 0, modifiers_.group);
  }
}

void SeatInput::Route(wl_surface* surface, InputTarget& target) {
  // A null key would match pointer_on_ while the pointer is on no routed surface, and
  // CursorScaleChanged would then find a target.
  assert(surface != nullptr);
  targets_[surface] = &target;
}

// Queued events go as well as the route: a later surface could be given the same address and would
// receive them. With the focus cleared, motion, buttons and keys are ignored until the next enter.
void SeatInput::Unroute(wl_surface* surface) {
  targets_.erase(surface);
  std::erase_if(events_, [surface](const Event& e) { return e.surface == surface; });
  if (pointer_on_ == surface) pointer_on_ = nullptr;
  if (keyboard_on_ == surface) keyboard_on_ = nullptr;
}

void SeatInput::CursorScaleChanged() {
  const auto target = targets_.find(pointer_on_);
  // Wayland accepts a cursor change only with the serial of the pointer's enter, so the one kept
  // from Enter is used again.
  if (pointer_ != nullptr && target != targets_.end()) cursor_.Show(pointer_, enter_serial_, target->second->CursorScale());
}

// Returns false only when the queue is empty. An event whose surface has no route is discarded and
// still counts as run.
bool SeatInput::RunOne() {
  if (events_.empty()) return false;
  // Copied and removed before the target is called, because the handler may come back here: a key
  // that opens the message box waits in RunUntil, and Unroute erases from this same queue.
  const Event e = events_.front();
  events_.pop_front();
  const auto found = targets_.find(e.surface);
  if (found == targets_.end()) return true;
  InputTarget& target = *found->second;
  switch (e.kind) {
    case Kind::Enter:
      target.PointerEntered(e.x, e.y);
      return true;
    case Kind::Leave:
      target.PointerLeft();
      return true;
    case Kind::Motion:
      target.PointerMoved(e.x, e.y);
      return true;
    case Kind::Button:
      target.Button(e.button, e.pressed, e.serial);
      return true;
    case Kind::Key:
      target.KeyPressed(e.keysym, e.shift_state);
      return true;
  }
  return true;
}

void SeatInput::DropPointer() {
  // No leave will come from a pointer that is given up, so one is queued here, and the target can
  // let go of a held button.
  if (pointer_on_ != nullptr) Queue({.kind = Kind::Leave, .surface = pointer_on_});
  pointer_on_ = nullptr;
  if (pointer_ == nullptr) return;
  // Release tells the compositor the object is finished with; on older versions that request does
  // not exist, and only the client's side can be destroyed.
  if (wl_pointer_get_version(pointer_) >= WL_POINTER_RELEASE_SINCE_VERSION) {
    wl_pointer_release(pointer_);
  } else {
    wl_pointer_destroy(pointer_);
  }
  pointer_ = nullptr;
}

void SeatInput::DropKeyboard() {
  keyboard_on_ = nullptr;
  DropKeymap();
  if (keyboard_ == nullptr) return;
  if (wl_keyboard_get_version(keyboard_) >= WL_KEYBOARD_RELEASE_SINCE_VERSION) {
    wl_keyboard_release(keyboard_);
  } else {
    wl_keyboard_destroy(keyboard_);
  }
  keyboard_ = nullptr;
}

// The mask is the whole present set, not a change, so it is compared with the devices already
// held. Mask 3 takes pointer and keyboard; a following 2 drops the pointer and leaves the keyboard
// alone.
void SeatInput::Capabilities(void* data, wl_seat* seat, std::uint32_t caps) {
  auto* self = static_cast<SeatInput*>(data);
  const bool pointer = (caps & WL_SEAT_CAPABILITY_POINTER) != 0;
  const bool keyboard = (caps & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
  if (pointer && self->pointer_ == nullptr) {
    self->pointer_ = wl_seat_get_pointer(seat);
    static const wl_pointer_listener kListener{.enter = Enter,
                                               .leave = Leave,
                                               .motion = Motion,
                                               .button = ButtonEvent,
                                               .axis = Axis,
                                               .frame = Frame,
                                               .axis_source = AxisSource,
                                               .axis_stop = AxisStop,
                                               .axis_discrete = AxisDiscrete,
                                               // Version 8 on, not bound.
                                               .axis_value120 = nullptr};
    wl_pointer_add_listener(self->pointer_, &kListener, self);
  } else if (!pointer && self->pointer_ != nullptr) {
    // The pointer is gone: whatever it held goes back to rest.
    self->DropPointer();
  }
  if (keyboard && self->keyboard_ == nullptr) {
    self->keyboard_ = wl_seat_get_keyboard(seat);
    static const wl_keyboard_listener kListener{.keymap = Keymap,
                                                .enter = KeyboardEnter,
                                                .leave = KeyboardLeave,
                                                .key = Key,
                                                .modifiers = Modifiers,
                                                .repeat_info = RepeatInfo};
    wl_keyboard_add_listener(self->keyboard_, &kListener, self);
  } else if (!keyboard && self->keyboard_ != nullptr) {
    self->DropKeyboard();
  }
}

void SeatInput::Name(void*, wl_seat*, const char*) {}

// The cursor is set now rather than from the queue, since it is undefined on entering a surface
// until the client sets it. Coordinates are 24.8 fixed point: 2688 becomes 10.5.
void SeatInput::Enter(void* data, wl_pointer* pointer, std::uint32_t serial, wl_surface* surface, std::int32_t x,
                      std::int32_t y) {
  auto* self = static_cast<SeatInput*>(data);
  self->pointer_on_ = surface;
  self->enter_serial_ = serial;
  const auto target = self->targets_.find(surface);
  if (target != self->targets_.end()) self->cursor_.Show(pointer, serial, target->second->CursorScale());
  self->Queue({.kind = Kind::Enter, .surface = surface, .x = wl_fixed_to_double(x), .y = wl_fixed_to_double(y)});
}

void SeatInput::Leave(void* data, wl_pointer*, std::uint32_t, wl_surface* surface) {
  auto* self = static_cast<SeatInput*>(data);
  // Cleared only if the pointer is still on this surface, so a leave for one surface cannot undo
  // the focus of another.
  if (self->pointer_on_ == surface) self->pointer_on_ = nullptr;
  self->Queue({.kind = Kind::Leave, .surface = surface});
}

void SeatInput::Motion(void* data, wl_pointer*, std::uint32_t, std::int32_t x, std::int32_t y) {
  auto* self = static_cast<SeatInput*>(data);
  // Motion events name no surface; they belong to the one last entered.
  if (self->pointer_on_ == nullptr) return;
  self->Queue({.kind = Kind::Motion, .surface = self->pointer_on_, .x = wl_fixed_to_double(x),
               .y = wl_fixed_to_double(y)});
}

void SeatInput::ButtonEvent(void* data, wl_pointer*, std::uint32_t serial, std::uint32_t, std::uint32_t button,
                            std::uint32_t state) {
  auto* self = static_cast<SeatInput*>(data);
  if (self->pointer_on_ == nullptr) return;
  self->Queue({.kind = Kind::Button,
               .surface = self->pointer_on_,
               .button = ButtonNumberOfInput(button),
               .pressed = state == WL_POINTER_BUTTON_STATE_PRESSED,
               .serial = serial});
}

// The wheel presses no key.
void SeatInput::Axis(void*, wl_pointer*, std::uint32_t, std::uint32_t, std::int32_t) {}
// These do nothing but must be present: libwayland aborts when an event arrives whose listener
// entry is null.
void SeatInput::Frame(void*, wl_pointer*) {}
void SeatInput::AxisSource(void*, wl_pointer*, std::uint32_t) {}
void SeatInput::AxisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
void SeatInput::AxisDiscrete(void*, wl_pointer*, std::uint32_t, std::int32_t) {}

// The descriptor belongs to the client from here on: it is closed at once when the format is not
// usable, else kept for ReadKeymap at the next key press.
void SeatInput::Keymap(void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd, std::uint32_t size) {
  auto* self = static_cast<SeatInput*>(data);
  // A new keymap replaces the one before, read or not.
  self->DropKeymap();
  if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 || size == 0) {
    close(fd);
    return;
  }
  self->keymap_fd_ = fd;
  self->keymap_size_ = size;
}

// The array of keys already held is ignored, so a key pressed elsewhere does not act here.
void SeatInput::KeyboardEnter(void* data, wl_keyboard*, std::uint32_t, wl_surface* surface, wl_array*) {
  static_cast<SeatInput*>(data)->keyboard_on_ = surface;
}

void SeatInput::KeyboardLeave(void* data, wl_keyboard*, std::uint32_t, wl_surface* surface) {
  auto* self = static_cast<SeatInput*>(data);
  if (self->keyboard_on_ == surface) self->keyboard_on_ = nullptr;
}

// Queues presses only. The keysym and modifiers are worked out on arrival, so a modifier released
// before RunOne delivers the press does not alter it. Linux code 28, Enter, is looked up as 36.
void SeatInput::Key(void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key, std::uint32_t state) {
  auto* self = static_cast<SeatInput*>(data);
  if (state != WL_KEYBOARD_KEY_STATE_PRESSED || self->keyboard_on_ == nullptr) return;
  self->ReadKeymap();
  if (self->state_ == nullptr) return;
  const auto active = [self](const char* name) {
    // The call returns -1 for a modifier the keymap does not have, which must not count as held.
    return xkb_state_mod_name_is_active(self->state_, name, XKB_STATE_MODS_EFFECTIVE) > 0;
  };
  const unsigned shift_state = (active(XKB_MOD_NAME_SHIFT) ? kShiftDown : 0) +
                               (active(XKB_MOD_NAME_CTRL) ? kCtrlDown : 0) + (active(XKB_MOD_NAME_ALT) ? kAltDown : 0);
  // Linux key codes are the keymap's less 8.
  const xkb_keysym_t keysym = xkb_state_key_get_one_sym(self->state_, key + 8);
  self->Queue({.kind = Kind::Key, .surface = self->keyboard_on_, .keysym = keysym, .shift_state = shift_state});
}

void SeatInput::Modifiers(void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed, std::uint32_t latched,
                          std::uint32_t locked, std::uint32_t group) {
  auto* self = static_cast<SeatInput*>(data);
  // Kept even when there is no state yet, for ReadKeymap to apply.
  self->modifiers_ = {.depressed = depressed, .latched = latched, .locked = locked, .group = group};
  if (self->state_ != nullptr) xkb_state_update_mask(self->state_, depressed, latched, locked, 0, 0, group);
}

void SeatInput::RepeatInfo(void*, wl_keyboard*, std::int32_t, std::int32_t) {}

}  // namespace deskcalc
