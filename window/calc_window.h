// The calculator's one window: the face, the title strip with its close box, the
// keypad and the readout, wired to the engine it owns. Takes the mouse and Alt+F4;
// every other key is ignored. The keypad's and close box's rules live in their
// own classes; this class only draws their faces and passes them the events,
// and puts a held one back to rest when the X server has thrown its release away.
#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include <FL/Fl_Window.H>

#include "engine/calculator.h"
#include "window/close_box.h"
#include "window/keypad.h"
#include "window/message_box.h"
#include "window/picture_set.h"
#include "window/x11_desktop.h"

namespace deskcalc {

class PictureBox;
class Readout;

class CalcWindow final : public Fl_Window,
                         private KeypadOutlet,
                         private CloseBoxOutlet {
 public:
  // The calculator starts reset, at its place at `scale` kept on the screen; the
  // desktop must outlive the window.
  CalcWindow(X11Desktop& desktop, int scale);

  // Maps the window at its place, already rounded and without a task-bar button.
  void ShowAtStart();

  // Cuts the window to its rounded region at the current scale; the server has
  // whatever a new region uncovers repainted, and the same region again repaints nothing.
  void ApplyWindowShape() override;

  // Draws the calculator at another whole scale at once, its place on the screen
  // taken into the new scale's pixels (kept on the screen); the readout, the
  // pending operation and any held key stay as they are. The same scale changes nothing.
  void Rescale(int scale);

  int handle(int event) override;

  CalcWindow(const CalcWindow&) = delete;
  CalcWindow& operator=(const CalcWindow&) = delete;
  ~CalcWindow() override;

 private:
  void FacesChanged(std::size_t row) override;
  void Perform(Key key) override;
  void CloseBoxChanged() override;
  [[noreturn]] void EndProgram() override;
  // The left button went down on the title strip at (root_x, root_y) on the screen:
  // the window manager moves the window, or the window follows the pointer itself.
  void BeginMove(int root_x, int root_y);

  CalcWindow(X11Desktop& desktop, int scale, layout::PixelRect place);

  void AddTitleStrip();
  void AddKeys();
  // Gives every widget its place and picture at scale_.
  void PlaceWidgets();
  // The toolkit's hook for every X event: follows the desktop's scale setting.
  static int OnXEvent(void* xevent, void* window);
  void FollowPointer();
  // Shows or hides two faces lying at one place, `upper` above `lower`, and
  // repaints their rectangle alone.
  static void ShowOnly(PictureBox& lower, bool lower_shown, PictureBox& upper, bool upper_shown);
  [[nodiscard]] PictureBox* Holder() const;
  // A key, the close box or the window's own move is held by a mouse button.
  [[nodiscard]] bool Holding() const;
  // Sees each X event before the toolkit does, for a hold whose release was lost.
  static int WatchHold(void* event, void* window);
  // The held control goes back to rest unperformed; the window's own move stops.
  void DropHold();

  X11Desktop& desktop_;
  int scale_;
  MessageBox alert_{desktop_, *this};
  Calculator calculator_{alert_};
  std::unique_ptr<PictureSet> pictures_;
  Keypad keypad_{*this};
  CloseBox close_box_{*this};

  // The widgets belong to the window, as toolkit children do.
  PictureBox* face_ = nullptr;
  PictureBox* title_ = nullptr;
  Readout* readout_ = nullptr;
  PictureBox* close_up_ = nullptr;
  PictureBox* close_down_ = nullptr;
  std::array<PictureBox*, layout::kKeys.size()> normal_faces_{};
  std::array<PictureBox*, layout::kKeys.size()> pressed_faces_{};

  // A move the window does itself, when no window manager takes it.
  struct SelfMove {
    bool active = false;
    int pointer_x = 0;  // where the pointer went down, on the screen
    int pointer_y = 0;
    int window_x = 0;  // where the window was then
    int window_y = 0;
  };
  SelfMove self_move_;
  // The button (1 left, 2 middle, 3 right, ...) whose press began the hold.
  int hold_button_ = 0;
};

}  // namespace deskcalc
