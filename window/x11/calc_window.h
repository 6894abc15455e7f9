// The calculator's one window: the face, the title strip with its close box, the
// keypad and the readout, wired to the engine it owns. Takes the mouse and Alt+F4;
// every other key is ignored. Which control the mouse works, and a lost release,
// are the model's (FacePointer, the keypad, the close box); this class draws their
// faces and reads the X events into them. It keeps
// its size and place by the window-manager contract and follows the desktop's
// display scale and screen size.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "engine/calculator.h"
#include "window/model/close_box.h"
#include "window/model/face_pointer.h"
#include "window/x11/desktop_scale.h"
#include "window/x11/event_loop.h"
#include "window/model/keypad.h"
#include "window/x11/manager_contract.h"
#include "window/x11/message_box.h"
#include "window/x11/picture_box.h"
#include "window/x11/picture_set.h"
#include "window/x11/readout.h"
#include "window/model/window_box.h"
#include "window/x11/x_types.h"

namespace deskcalc {

class XConnection;

class CalcWindow final : public EventTarget,
                         public MessageBoxOwner,
                         private KeypadOutlet,
                         private CloseBoxOutlet {
 public:
  // The calculator starts reset, at its place at the desktop's scale, kept on the
  // screen; the connection and the loop must outlive the window.
  CalcWindow(XConnection& x, EventLoop& loop);
  ~CalcWindow() override;
  CalcWindow(const CalcWindow&) = delete;
  CalcWindow& operator=(const CalcWindow&) = delete;

  // Maps the window at its place, already rounded and marked for the manager.
  void ShowAtStart();

  void Handle(const XEvent& event) override;

  [[nodiscard]] XWindowId Id() const override { return window_; }
  [[nodiscard]] int Scale() const override { return scale_; }
  [[nodiscard]] WindowBox Place() override;
  void BoxClosed(unsigned long time) override { contract_.BoxClosed(time); }
  // At once: no handler or destructor runs, nothing is saved, and the window goes
  // with the process when the display connection closes.
  [[noreturn]] void EndProgram() override;

  // Cuts the window to its rounded region at the current scale; the server
  // repaints whatever a new region uncovers. The region it has already is not sent again.
  void ApplyWindowShape() override;

 private:
  void FacesChanged(std::size_t row) override;
  void Perform(Key key) override;
  void CloseBoxChanged() override;

  // Gives every picture its place at scale_.
  void PlaceControls();
  // Makes the face at scale_ the window's background.
  void SetFaceBackground();
  // The face and then whatever differs from rest over it.
  void DrawAll();
  // What differs from rest, over the face already painted.
  void DrawOverFace();
  void Press(const XEvent& event);
  void Release(const XEvent& event);
  void Moved(const XEvent& event);
  void KeyPressed(const XEvent& event);
  // The manager or the server told where the window is; it belonged at
  // `home_before` until then.
  void Reported(const WindowBox& home_before);
  void RootEvent(const XEvent& event);
  // The manager's check window is watched for its end once the program relies on
  // what that manager supports.
  void WatchManagerCheck();
  // Draws at another whole scale at once, its place taken into the new scale's
  // pixels and kept on the work area; the readout, the pending operation and any
  // held key stay as they are. The same scale changes nothing.
  void Rescale(int scale);
  // The desktop's resources changed: the display's scale may have.
  void ResourcesChanged();
  void ScreenChanged();
  // Brings a window the screen's change left out of reach back onto the work area.
  void KeepReachable();
  // A left press on the title strip at (root_x, root_y): the window manager moves
  // the window, or the window follows the pointer itself.
  void BeginMove(int root_x, int root_y);
  XConnection& x_;
  EventLoop& loop_;
  DesktopScale desktop_scale_;
  int scale_;
  XWindowId window_;
  MessageBox alert_{x_, loop_, *this};
  Calculator calculator_{alert_};
  std::unique_ptr<PictureSet> pictures_;
  Keypad keypad_{*this};
  CloseBox close_box_{*this};
  FacePointer pointer_{keypad_, close_box_};
  Readout readout_{x_, calculator_};
  ManagerContract contract_;

  PictureBox face_;
  PictureBox close_up_;
  PictureBox close_down_;
  std::array<PictureBox, layout::kKeys.size()> normal_faces_{};
  std::array<PictureBox, layout::kKeys.size()> pressed_faces_{};

  // Where the user last put the window, in the current scale's pixels, before
  // anything kept it on the screen: a scale's round trip brings it back there.
  WindowBox wanted_;
  bool screen_changed_ = false;  // the screen changed size since the last report
  XWindowId watched_check_ = 0;  // the manager's check window, watched for its end
  int shaped_scale_ = 0;         // the scale whose region the window was last cut to; 0: none yet

  // A move the window does itself, when no window manager takes it.
  struct SelfMove {
    int pointer_x = 0;  // where the pointer went down, on the screen
    int pointer_y = 0;
    int window_x = 0;  // where the window's own area was then
    int window_y = 0;
  };
  SelfMove self_move_;
  int pointer_x_ = 0;  // the pointer on the screen, as last seen
  int pointer_y_ = 0;
};

}  // namespace deskcalc
