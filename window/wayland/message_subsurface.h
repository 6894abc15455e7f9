// The divide-by-zero message as a subsurface of the calculator: its face, the
// exclamation icon, the text in the pixel font and the OK button, drawn at the
// calculator's scale and centred over it. A subsurface goes wherever the
// calculator goes and always lies above it, and the keyboard stays with the
// calculator's window, which hands the box the keys that dismiss it: OK, Return,
// keypad Enter, Space or Escape. The calculator takes no other input meanwhile.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/divide_by_zero_alert.h"
#include "window/model/message_box_state.h"
#include "window/model/readout_layout.h"
#include "window/wayland/scaled_surface.h"
#include "window/wayland/seat_input.h"

struct wl_subsurface;

namespace deskcalc {

// What the box needs of the calculator it belongs to.
class BoxParent {
 public:
  virtual ~BoxParent() = default;
  [[nodiscard]] virtual const ScaledSurface& Drawn() const = 0;
  // The calculator's surface committed, so that the box's place and stacking apply.
  virtual void CommitParent() = 0;
  [[noreturn]] virtual void EndProgram() = 0;
};

class MessageSubsurface final : public DivideByZeroAlert, private InputTarget {
 public:
  // All three must outlive the box.
  MessageSubsurface(WaylandConnection& connection, SeatInput& seat, BoxParent& parent)
      : connection_(connection), seat_(seat), parent_(parent) {}
  ~MessageSubsurface() override;
  MessageSubsurface(const MessageSubsurface&) = delete;
  MessageSubsurface& operator=(const MessageSubsurface&) = delete;

  // Returns once the box is dismissed.
  void Show(std::string_view text, std::string_view title) override;
  [[nodiscard]] bool IsOpen() const { return surface_ != nullptr; }

  // A key pressed on the calculator's window while the box is open.
  void Key(std::uint32_t keysym, unsigned shift_state);
  // The calculator is drawn at another scale: an open box follows it.
  void Rescale();

 private:
  void PointerEntered(double x, double y) override;
  void PointerLeft() override;
  void PointerMoved(double x, double y) override;
  void Button(unsigned button, bool pressed, std::uint32_t serial) override;
  void KeyPressed(std::uint32_t keysym, unsigned shift_state) override { Key(keysym, shift_state); }
  [[nodiscard]] int CursorScale() const override;

  void Place();
  void Draw();
  // The box pixel under the surface place (x, y).
  [[nodiscard]] BoxPoint PixelAt(double x, double y) const;

  WaylandConnection& connection_;
  SeatInput& seat_;
  BoxParent& parent_;
  std::vector<PlacedGlyph> glyphs_;
  std::unique_ptr<ScaledSurface> surface_;  // while shown
  wl_subsurface* subsurface_ = nullptr;
  // What one showing knows of the pointer and the answer, from nothing.
  std::optional<MessageBoxState> showing_;
  BoxPoint pointer_;  // the pointer on the box, as last told
};

}  // namespace deskcalc
