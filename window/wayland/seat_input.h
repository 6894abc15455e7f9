// The pointer and keyboard of the compositor's seat, read into plain events for
// the calculator's surfaces: enter, leave, moves and buttons of the pointer on a
// surface, key presses (with their keysym and the Shift, Ctrl and Alt held) on the
// surface that has the keyboard. Events wait until the compositor's batch is
// dispatched, and go to the surface's target then. It also shows the arrow.
#pragma once

#include <cstdint>
#include <deque>
#include <map>

#include "window/wayland/wayland_connection.h"

struct wl_keyboard;
struct wl_pointer;
struct wl_seat;
struct wl_surface;
struct wl_array;
struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace deskcalc {

class ArrowCursor;

// A surface's side of the input. Places are in the surface's own units.
class InputTarget {
 public:
  virtual ~InputTarget() = default;
  virtual void PointerEntered(double x, double y) = 0;
  // The pointer left the surface, or is gone: a button held on it will not be
  // released there.
  virtual void PointerLeft() = 0;
  virtual void PointerMoved(double x, double y) = 0;
  // `button` numbered as X numbers them (1 left, 2 middle, 3 right, 8 on the rest).
  virtual void Button(unsigned button, bool pressed, std::uint32_t serial) = 0;
  // A key went down; `shift_state` adds kShiftDown, kCtrlDown and kAltDown.
  virtual void KeyPressed(std::uint32_t keysym, unsigned shift_state) = 0;
  // The arrow's scale over this surface.
  [[nodiscard]] virtual int CursorScale() const = 0;
};

class SeatInput final : public PendingWork, private SeatReader {
 public:
  // Reads the connection's seat, if it has one; the cursor outlives it.
  SeatInput(WaylandConnection& connection, ArrowCursor& cursor);
  ~SeatInput() override;
  SeatInput(const SeatInput&) = delete;
  SeatInput& operator=(const SeatInput&) = delete;

  // Events on `surface` go to `target` from now on, until Unroute.
  void Route(wl_surface* surface, InputTarget& target);
  // Drops the surface's waiting events too.
  void Unroute(wl_surface* surface);
  // The arrow drawn again, at its target's scale now, if the pointer is on one.
  void CursorScaleChanged();

  [[nodiscard]] wl_seat* Seat() const { return connection_.Seat(); }

  bool RunOne() override;

 private:
  // Binds the compositor's seat, when it offers one, and listens to it.
  void SeatOffered() override;

  enum class Kind { Enter, Leave, Motion, Button, Key };
  struct Event {
    Kind kind = Kind::Motion;
    wl_surface* surface = nullptr;
    double x = 0;
    double y = 0;
    unsigned button = 0;
    bool pressed = false;
    std::uint32_t serial = 0;
    std::uint32_t keysym = 0;
    unsigned shift_state = 0;
  };
  void Queue(const Event& event) { events_.push_back(event); }
  // The pointer leaves whatever it was on: the seat lost it.
  void DropPointer();
  void DropKeyboard();

  static void Capabilities(void* data, wl_seat* seat, std::uint32_t caps);
  static void Name(void* data, wl_seat* seat, const char* name);
  static void Enter(void* data, wl_pointer* pointer, std::uint32_t serial, wl_surface* surface, std::int32_t x,
                    std::int32_t y);
  static void Leave(void* data, wl_pointer* pointer, std::uint32_t serial, wl_surface* surface);
  static void Motion(void* data, wl_pointer* pointer, std::uint32_t time, std::int32_t x, std::int32_t y);
  static void ButtonEvent(void* data, wl_pointer* pointer, std::uint32_t serial, std::uint32_t time,
                          std::uint32_t button, std::uint32_t state);
  static void Axis(void* data, wl_pointer* pointer, std::uint32_t time, std::uint32_t axis, std::int32_t value);
  static void Frame(void* data, wl_pointer* pointer);
  static void AxisSource(void* data, wl_pointer* pointer, std::uint32_t source);
  static void AxisStop(void* data, wl_pointer* pointer, std::uint32_t time, std::uint32_t axis);
  static void AxisDiscrete(void* data, wl_pointer* pointer, std::uint32_t axis, std::int32_t discrete);
  static void Keymap(void* data, wl_keyboard* keyboard, std::uint32_t format, std::int32_t fd, std::uint32_t size);
  static void KeyboardEnter(void* data, wl_keyboard* keyboard, std::uint32_t serial, wl_surface* surface,
                            wl_array* keys);
  static void KeyboardLeave(void* data, wl_keyboard* keyboard, std::uint32_t serial, wl_surface* surface);
  static void Key(void* data, wl_keyboard* keyboard, std::uint32_t serial, std::uint32_t time, std::uint32_t key,
                  std::uint32_t state);
  static void Modifiers(void* data, wl_keyboard* keyboard, std::uint32_t serial, std::uint32_t depressed,
                        std::uint32_t latched, std::uint32_t locked, std::uint32_t group);
  static void RepeatInfo(void* data, wl_keyboard* keyboard, std::int32_t rate, std::int32_t delay);

  WaylandConnection& connection_;
  ArrowCursor& cursor_;
  wl_pointer* pointer_ = nullptr;
  wl_keyboard* keyboard_ = nullptr;
  // The keymap is read only when the first key is pressed, not when the
  // compositor hands it over: a calculator worked with the mouse never pays the
  // hundred kilobytes and more of a compiled keymap.
  void ReadKeymap();
  void DropKeymap();
  xkb_context* xkb_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
  int keymap_fd_ = -1;  // the keymap handed over and not yet read
  std::uint32_t keymap_size_ = 0;
  struct ModifierMasks {
    std::uint32_t depressed = 0, latched = 0, locked = 0, group = 0;
  } modifiers_;  // the latest the compositor told, for a keymap read later
  wl_surface* pointer_on_ = nullptr;   // the surface the pointer is on
  std::uint32_t enter_serial_ = 0;     // of its entering, for the cursor
  wl_surface* keyboard_on_ = nullptr;  // the surface that has the keyboard
  std::map<wl_surface*, InputTarget*> targets_;
  std::deque<Event> events_;
};

}  // namespace deskcalc
