// The divide-by-zero message as the calculator's own modal box, drawn from its
// pictures and its pixel font at the calculator's scale: an exclamation icon, the
// text, one OK button. The window manager frames it as a dialog titled as asked;
// it opens centred over the calculator, which takes no input until it is dismissed
// by OK, Enter, Space, Escape or the window manager's close. No font library is used.
#pragma once

#include <optional>
#include <string_view>

#include <FL/Fl_Window.H>

#include "engine/divide_by_zero_alert.h"
#include "window/dialog_placer.h"
#include "window/x11_desktop.h"

namespace deskcalc {

class MessageBox final : public DivideByZeroAlert {
 public:
  // Both must outlive the box; the owner is the calculator's window.
  MessageBox(X11Desktop& desktop, Fl_Window& owner) : desktop_(desktop), owner_(owner) {}

  // Returns once the box is dismissed.
  void Show(std::string_view text, std::string_view title) override;

  // The calculator is now drawn at `scale` at `owner` on the screen: an open box
  // follows it, drawn at that scale and centred over it again.
  void Rescale(int scale, const layout::PixelRect& owner);

 private:
  // Centred over `owner`, the calculator's place on the screen.
  [[nodiscard]] layout::PixelRect Place(int scale, const layout::PixelRect& owner);

  // Sees every X event while the box is open, for the window manager's placing.
  static int WatchPlace(void* event, void* box);

  X11Desktop& desktop_;
  Fl_Window& owner_;
  Fl_Window* open_ = nullptr;  // the box while it is shown
  std::optional<DialogPlacer> placer_;  // while it is first placed
};

}  // namespace deskcalc
