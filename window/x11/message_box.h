// The divide-by-zero message as the calculator's own modal box, drawn from its
// pictures and its pixel font at the calculator's scale: an exclamation icon, the
// text, one OK button. The window manager frames it as the calculator's modal
// dialog; it opens centred over the calculator, which takes no input until the
// box is dismissed by OK, Enter, keypad Enter, Space, Escape or the manager's close
// (or by another client destroying it).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/divide_by_zero_alert.h"
#include "layout/places.h"
#include "window/x11/event_loop.h"
#include "window/x11/manager_contract.h"
#include "window/model/message_box_state.h"
#include "window/model/readout_layout.h"
#include "window/x11/scaled_picture.h"
#include "window/model/window_box.h"
#include "window/x11/x_types.h"

namespace deskcalc {

class XConnection;

// What the box needs of the calculator it belongs to.
class MessageBoxOwner {
 public:
  virtual ~MessageBoxOwner() = default;
  [[nodiscard]] virtual XWindowId Id() const = 0;
  // The scale the calculator is drawn at, and its own area on the screen now.
  [[nodiscard]] virtual int Scale() const = 0;
  [[nodiscard]] virtual WindowBox Place() = 0;
  // The box has closed by the user's action at `time`: the calculator takes the
  // keyboard focus back, so that the next click acts.
  virtual void BoxClosed(unsigned long time) = 0;
  // Alt+F4 on the box ends the program, as on the calculator.
  [[noreturn]] virtual void EndProgram() = 0;
};

class MessageBox final : public DivideByZeroAlert, public EventTarget {
 public:
  // All three must outlive the box.
  MessageBox(const XConnection& x, EventLoop& loop, MessageBoxOwner& owner) : x_(x), loop_(loop), owner_(owner) {}
  ~MessageBox() override;
  MessageBox(const MessageBox&) = delete;
  MessageBox& operator=(const MessageBox&) = delete;

  // Returns once the box is dismissed.
  void Show(std::string_view text, std::string_view title) override;

  [[nodiscard]] bool IsOpen() const { return window_ != 0; }
  // A key pressed on the calculator while the box is open: the keys that dismiss
  // the box do so wherever the keyboard focus is (with no window manager the
  // focus follows the pointer, which may be on the calculator).
  void KeyOnOwner(unsigned long keysym, unsigned long time);
  // The calculator is now drawn at its new scale and asks to stand at `owner`: an
  // open box follows it, drawn at that scale and centred over that place.
  void Rescale(const WindowBox& owner);

  void Handle(const XEvent& event) override;

 private:
  struct Pictures {
    Pictures(const XConnection& x, int scale);
    ScaledPicture face;
    ScaledPicture icon;
    ScaledPicture ok_up;
    ScaledPicture ok_down;
  };

  // Centred over the calculator at `owner`, kept with the frame the manager may
  // draw on the work area.
  [[nodiscard]] WindowBox PlaceOver(const WindowBox& owner) const;
  // Where the box's own corner may stand with its frame on the work area.
  [[nodiscard]] layout::PixelRect Allowed(int w, int h) const;
  void Draw();
  void DrawOk();
  // Tells the showing where the pointer stands, before the box is first drawn.
  void NoteFirstPointer();
  void ReadFrame();
  // Dismissed by the user's action at `time`.
  void Dismiss(unsigned long time);

  const XConnection& x_;
  EventLoop& loop_;
  MessageBoxOwner& owner_;
  XWindowId window_ = 0;  // while shown
  int scale_ = 1;
  std::vector<PlacedGlyph> glyphs_;
  std::unique_ptr<Pictures> pictures_;
  std::optional<ManagerContract> contract_;  // while shown
  // What one showing of the box knows of the pointer and the user's answer.
  MessageBoxState showing_{1};
  bool destroyed_ = false;  // the showing's window destroyed by another client, not by the program
  // The frame the manager draws round the box, once it says so (_NET_FRAME_EXTENTS):
  // left, right, top, bottom. Kept from one showing to the next.
  std::optional<std::array<int, 4>> frame_;
};

}  // namespace deskcalc
