// A pointer and a keyboard of the test's own on a compositor that offers wlroots'
// virtual pointer and the virtual keyboard protocols, or kwin's fake input (to the
// clients its desktop files let use it): moves to a screen pixel, buttons, keys
// with the modifiers held. Each call returns once the compositor has handled it.
// Input only: what the program makes of it is read off the screen or its end.
#pragma once

#include <cstdint>

struct wl_display;
struct wl_registry;
struct wl_seat;
struct zwlr_virtual_pointer_manager_v1;
struct zwlr_virtual_pointer_v1;
struct zwp_virtual_keyboard_manager_v1;
struct zwp_virtual_keyboard_v1;
struct org_kde_kwin_fake_input;

namespace deskcalc::waylandtest {

class CompositorSession;

// Linux input's codes, as the compositor reads them.
inline constexpr std::uint32_t kBtnLeft = 0x110;
inline constexpr std::uint32_t kBtnRight = 0x111;
inline constexpr std::uint32_t kBtnMiddle = 0x112;
inline constexpr std::uint32_t kKeyEsc = 1;
inline constexpr std::uint32_t kKeyEnter = 28;
inline constexpr std::uint32_t kKeyA = 30;
inline constexpr std::uint32_t kKeySpace = 57;
inline constexpr std::uint32_t kKeyF4 = 62;
inline constexpr std::uint32_t kKeyKpEnter = 96;
inline constexpr std::uint32_t kKeyLeftCtrl = 29;
inline constexpr std::uint32_t kKeyLeftShift = 42;
inline constexpr std::uint32_t kKeyLeftAlt = 56;

enum class Held { Nothing, Alt, Shift, Ctrl };

class VirtualInput final {
 public:
  // Throws std::runtime_error where the compositor offers this client none of the
  // protocols.
  explicit VirtualInput(const CompositorSession& session);
  ~VirtualInput();
  VirtualInput(const VirtualInput&) = delete;
  VirtualInput& operator=(const VirtualInput&) = delete;

  // To screen pixel (x, y), whatever the output's scale at the time (kwin takes
  // places in its own units: the pixels divided by the scale).
  void MoveTo(int x, int y);
  void Button(std::uint32_t code, bool down);
  void Click(std::uint32_t code = kBtnLeft) {
    Button(code, true);
    Button(code, false);
  }
  // Pressed and released with `held` down.
  void Tap(std::uint32_t key, Held held = Held::Nothing);

 private:
  static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                     std::uint32_t version);
  static void GlobalRemove(void* data, wl_registry* registry, std::uint32_t name);
  void Sync();
  void Modifiers(Held held);
  // kwin's fake keyboard holds a modifier as its key, pressed or released.
  void ModifierKey(Held held, bool down);

  const CompositorSession& session_;
  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_seat* seat_ = nullptr;
  zwlr_virtual_pointer_manager_v1* pointers_ = nullptr;
  zwp_virtual_keyboard_manager_v1* keyboards_ = nullptr;
  zwlr_virtual_pointer_v1* pointer_ = nullptr;
  zwp_virtual_keyboard_v1* keyboard_ = nullptr;
  org_kde_kwin_fake_input* fake_ = nullptr;  // bound only where the others are not offered
  std::uint32_t alt_ = 0;  // the modifiers' masks in the keymap sent
  std::uint32_t shift_ = 0;
  std::uint32_t ctrl_ = 0;
  std::uint32_t time_ = 1;
};

}  // namespace deskcalc::waylandtest
