// The calculator as a Wayland toplevel: the face, the title strip with its close
// box, the keypad and the readout, wired to the engine it owns. Its size is fixed
// (its minimum and maximum size alike), its corners transparent and out of the
// pointer's reach, and it asks to draw its own frame, that is none. The strip's
// left press hands the move to the compositor; the close box, Alt+F4 and the
// compositor's close end the program. It draws at the whole scale nearest the
// compositor's and follows a change of it at once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>

#include "engine/calculator.h"
#include "window/model/close_box.h"
#include "window/model/face_pointer.h"
#include "window/model/keypad.h"
#include "window/wayland/message_subsurface.h"
#include "window/wayland/scaled_surface.h"
#include "window/wayland/seat_input.h"
#include "window/wayland/wayland_connection.h"

struct wl_output;
struct xdg_surface;
struct xdg_toplevel;
struct wl_array;
struct wp_fractional_scale_v1;
struct zxdg_toplevel_decoration_v1;
struct org_kde_plasma_surface;

namespace deskcalc {

class CalcToplevel final : public BoxParent,
                           private InputTarget,
                           private GlobalsWatcher,
                           private KeypadOutlet,
                           private CloseBoxOutlet {
 public:
  // The calculator starts reset; the connection and the seat must outlive it.
  CalcToplevel(WaylandConnection& connection, SeatInput& seat);
  ~CalcToplevel() override;
  CalcToplevel(const CalcToplevel&) = delete;
  CalcToplevel& operator=(const CalcToplevel&) = delete;

  // Asks for the window; it is drawn once the compositor has configured it.
  void Show();

  [[nodiscard]] const ScaledSurface& Drawn() const override { return surface_; }
  void CommitParent() override;
  // At once: nothing is saved, and the window goes with the connection.
  [[noreturn]] void EndProgram() override;

 private:
  // The model's outlets.
  void FacesChanged(std::size_t row) override;
  void Perform(Key key) override;
  void ApplyWindowShape() override;
  void CloseBoxChanged() override;
  // The seat's.
  void PointerEntered(double x, double y) override;
  void PointerLeft() override;
  void PointerMoved(double x, double y) override;
  void Button(unsigned button, bool pressed, std::uint32_t serial) override;
  void KeyPressed(std::uint32_t keysym, unsigned shift_state) override;
  [[nodiscard]] int CursorScale() const override { return surface_.Scale(); }
  // The connection's.
  void OutputsChanged() override { WeighScale(); }
  void OutputGone(wl_output* output) override;

  void Redraw();
  // The compositor told the window's one size, at the current scale.
  void TellSize();
  // The whole scale the compositor's fraction, or the outputs the window is on,
  // call for; drawn at once at a new one, the readout and any held key as they are.
  void WeighScale();

  static void SurfaceEnter(void* data, wl_surface* surface, wl_output* output);
  static void SurfaceLeave(void* data, wl_surface* surface, wl_output* output);
  static void Configure(void* data, xdg_surface* surface, std::uint32_t serial);
  static void ToplevelConfigure(void* data, xdg_toplevel* toplevel, std::int32_t w, std::int32_t h,
                                wl_array* states);
  static void ToplevelClose(void* data, xdg_toplevel* toplevel);
  static void PreferredScale(void* data, wp_fractional_scale_v1* scale, std::uint32_t fraction);
  static void DecorationMode(void* data, zxdg_toplevel_decoration_v1* decoration, std::uint32_t mode);

  WaylandConnection& connection_;
  SeatInput& seat_;
  ScaledSurface surface_;
  xdg_surface* xdg_surface_ = nullptr;
  xdg_toplevel* toplevel_ = nullptr;
  zxdg_toplevel_decoration_v1* decoration_ = nullptr;
  wp_fractional_scale_v1* fractional_ = nullptr;
  org_kde_plasma_surface* plasma_ = nullptr;
  MessageSubsurface alert_{connection_, seat_, *this};
  Calculator calculator_{alert_};
  Keypad keypad_{*this};
  CloseBox close_box_{*this};
  FacePointer face_{keypad_, close_box_};
  bool configured_ = false;
  int told_fraction_ = 0;         // the fractional scale's last, 0 before any
  std::set<wl_output*> on_;       // the outputs the window is on
  int pointer_x_ = -1;            // the pointer on the window, in buffer pixels
  int pointer_y_ = -1;
};

}  // namespace deskcalc
