#include "window/wayland/calc_toplevel.h"

#include <algorithm>
#include <cstdlib>

#include <wayland-client.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include "art/pictures.h"
#include "fractional-scale-v1-client-protocol.h"
#include "layout/key_table.h"
#include "layout/places.h"
#include "plasma-shell-client-protocol.h"
#include "window/model/close_keys.h"
#include "window/model/lost_release.h"
#include "window/model/readout_layout.h"
#include "window/model/surface_scale.h"
#include "window/model/window_region.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace deskcalc {

namespace {

layout::PixelRect CloseBoxPlace(int scale) {
  const layout::PixelRect strip = layout::ToPixels(layout::kTitleStrip, scale);
  const layout::PixelRect box = layout::ToPixels(layout::kCloseBox, scale);
  return {strip.x + box.x, strip.y + box.y, box.w, box.h};
}

}  // namespace

CalcToplevel::CalcToplevel(WaylandConnection& connection, SeatInput& seat)
    : connection_(connection),
      seat_(seat),
      surface_(connection, layout::ToPixels(layout::kWindow).w, layout::ToPixels(layout::kWindow).h) {
  static const wl_surface_listener kSurfaceListener{.enter = SurfaceEnter, .leave = SurfaceLeave};
  wl_surface_add_listener(surface_.Surface(), &kSurfaceListener, this);
  connection_.Watch(this);
  seat_.Route(surface_.Surface(), *this);
}

CalcToplevel::~CalcToplevel() {
  seat_.Unroute(surface_.Surface());
  connection_.Watch(nullptr);
  if (plasma_ != nullptr) org_kde_plasma_surface_destroy(plasma_);
  if (fractional_ != nullptr) wp_fractional_scale_v1_destroy(fractional_);
  if (decoration_ != nullptr) zxdg_toplevel_decoration_v1_destroy(decoration_);
  if (toplevel_ != nullptr) xdg_toplevel_destroy(toplevel_);
  if (xdg_surface_ != nullptr) xdg_surface_destroy(xdg_surface_);
}

void CalcToplevel::Show() {
  wl_surface* surface = surface_.Surface();
  xdg_surface_ = xdg_wm_base_get_xdg_surface(connection_.Shell(), surface);
  static const xdg_surface_listener kXdgSurfaceListener{.configure = Configure};
  xdg_surface_add_listener(xdg_surface_, &kXdgSurfaceListener, this);
  toplevel_ = xdg_surface_get_toplevel(xdg_surface_);
  static const xdg_toplevel_listener kToplevelListener{
      .configure = ToplevelConfigure, .close = ToplevelClose,
      // Versions 4 and 5 on, not bound.
      .configure_bounds = nullptr, .wm_capabilities = nullptr};
  xdg_toplevel_add_listener(toplevel_, &kToplevelListener, this);
  xdg_toplevel_set_title(toplevel_, "Calculator");
  // The menu entry's name, so that a dock or task switcher finds its icon.
  xdg_toplevel_set_app_id(toplevel_, DESKCALC_APP_ID);
  if (connection_.Decorations() != nullptr) {
    // The face is the whole window: no title bar or border of the compositor's.
    decoration_ = zxdg_decoration_manager_v1_get_toplevel_decoration(connection_.Decorations(), toplevel_);
    static const zxdg_toplevel_decoration_v1_listener kDecorationListener{.configure = DecorationMode};
    zxdg_toplevel_decoration_v1_add_listener(decoration_, &kDecorationListener, this);
    zxdg_toplevel_decoration_v1_set_mode(decoration_, ZXDG_TOPLEVEL_DECORATION_V1_MODE_CLIENT_SIDE);
  }
  if (connection_.FractionalScale() != nullptr) {
    fractional_ = wp_fractional_scale_manager_v1_get_fractional_scale(connection_.FractionalScale(), surface);
    static const wp_fractional_scale_v1_listener kFractionListener{.preferred_scale = PreferredScale};
    wp_fractional_scale_v1_add_listener(fractional_, &kFractionListener, this);
  }
  WeighScale();
  TellSize();
  if (connection_.PlasmaShell() != nullptr) {
    // No task-bar entry, as on X; and the calculator's usual place, where the
    // compositor lets a window ask for one.
    plasma_ = org_kde_plasma_shell_get_surface(connection_.PlasmaShell(), surface);
    org_kde_plasma_surface_set_skip_taskbar(plasma_, 1);
    if (org_kde_plasma_surface_get_version(plasma_) >= ORG_KDE_PLASMA_SURFACE_SET_SKIP_SWITCHER_SINCE_VERSION) {
      org_kde_plasma_surface_set_skip_switcher(plasma_, 1);
    }
    const layout::PixelRect place = layout::ToPixels(layout::kWindow, surface_.Scale());
    org_kde_plasma_surface_set_position(plasma_, DesktopExtent(place.x, surface_.Fraction()),
                                        DesktopExtent(place.y, surface_.Fraction()));
  }
  // The first commit carries no buffer: the compositor answers with a configure.
  wl_surface_commit(surface);
  connection_.Flush();
}

void CalcToplevel::WeighScale() {
  int fraction = told_fraction_;
  if (fraction == 0) {
    // The outputs the window is on; before it is on any, every output the
    // compositor has, so that the first picture is most likely the right one.
    int whole = 0;
    for (wl_output* output : on_) whole = std::max(whole, connection_.ScaleOf(output));
    if (whole == 0) {
      for (const Output& output : connection_.Outputs()) whole = std::max(whole, output.scale);
    }
    fraction = std::max(1, whole) * kScaleDenominator;
  }
  if (!surface_.SetScale(WholeScaleOf(fraction), fraction)) return;
  TellSize();
  seat_.CursorScaleChanged();
  if (configured_) {
    Redraw();
    // An open box follows, drawn at the new scale and centred again.
    alert_.Rescale();
    connection_.Flush();
  }
}

void CalcToplevel::TellSize() {
  if (toplevel_ == nullptr) return;
  // One size, the face's: the compositor offers no resizing or maximising. The
  // window is the calculator alone, not the box that may stand out of it.
  xdg_toplevel_set_min_size(toplevel_, surface_.ExtentW(), surface_.ExtentH());
  xdg_toplevel_set_max_size(toplevel_, surface_.ExtentW(), surface_.ExtentH());
  xdg_surface_set_window_geometry(xdg_surface_, 0, 0, surface_.ExtentW(), surface_.ExtentH());
}

void CalcToplevel::Redraw() {
  const int s = surface_.Scale();
  surface_.Present(WindowRegion(s), [&](ArgbCanvas& canvas) {
    // The face is the window at rest, its title strip, close box, keys and the
    // readout's "0." among it: over it only what differs from rest is drawn, and
    // the readout's box, as on X.
    canvas.Picture(art::Face(), 0, 0, s);
    const CloseFaces close = close_box_.Faces();
    // The normal face lies above the pressed one: the one seen is drawn.
    if (!close.up_shown && close.down_shown) {
      const layout::PixelRect box = CloseBoxPlace(s);
      canvas.Picture(art::CloseDown(), box.x, box.y, s);
    }
    for (std::size_t row = 0; row < layout::kKeys.size(); ++row) {
      const KeyFaces faces = keypad_.Faces(row);
      if (!faces.normal_shown && faces.pressed_shown) {
        const layout::PixelRect place = layout::ToPixels(layout::kKeys[row].place, s);
        canvas.Picture(art::KeyFace(row, true), place.x, place.y, s);
      }
    }
    // The readout: the system's window colour behind, its text colour for the glyphs.
    const layout::PixelRect readout = layout::ToPixels(layout::kReadout, s);
    canvas.Fill(readout, kOpaqueWhite);
    canvas.Glyphs(LayOutCaption(calculator_.Caption(), readout.w / s), readout.x,
                  readout.y + art::kReadoutTopPad * s, s, kOpaqueBlack);
    // Outside the rounded outline the desktop shows through.
    canvas.KeepInside(WindowRegion(s));
  });
}

void CalcToplevel::CommitParent() {
  wl_surface_commit(surface_.Surface());
  connection_.Flush();
}

void CalcToplevel::EndProgram() { std::_Exit(0); }

void CalcToplevel::FacesChanged(std::size_t) {
  Redraw();
  connection_.Flush();
}

void CalcToplevel::Perform(Key key) {
  calculator_.Press(key);
  Redraw();
  connection_.Flush();
}

// The outline is drawn with every picture: the same shape again changes nothing.
void CalcToplevel::ApplyWindowShape() {}

void CalcToplevel::CloseBoxChanged() {
  Redraw();
  connection_.Flush();
}

void CalcToplevel::PointerEntered(double x, double y) { PointerMoved(x, y); }

void CalcToplevel::PointerLeft() {
  // The compositor took the pointer (a move, another desktop, the window hidden)
  // or it is gone: a held key or close box will have no release here.
  pointer_x_ = -1;
  pointer_y_ = -1;
  face_.Report({.kind = PointerReportKind::Hidden});
}

void CalcToplevel::PointerMoved(double x, double y) {
  pointer_x_ = BufferPixelAt(x, surface_.PixelsW(), surface_.ExtentW());
  pointer_y_ = BufferPixelAt(y, surface_.PixelsH(), surface_.ExtentH());
}

void CalcToplevel::Button(unsigned button, bool pressed, std::uint32_t serial) {
  // The open box takes every click; the calculator none.
  if (alert_.IsOpen()) return;
  if (!pressed) {
    face_.Release(button);
    return;
  }
  switch (face_.Press(button, pointer_x_, pointer_y_, surface_.Scale())) {
    case FacePointer::Took::Nothing:
    case FacePointer::Took::Control:
      return;
    case FacePointer::Took::Move:
      // The compositor moves the window, from the press's serial; without a seat
      // there is no press to move it by.
      face_.MoveHandedOver();
      if (seat_.Seat() != nullptr) xdg_toplevel_move(toplevel_, seat_.Seat(), serial);
      connection_.Flush();
      return;
  }
}

void CalcToplevel::KeyPressed(std::uint32_t keysym, unsigned shift_state) {
  if (EndsProgram(keysym == XKB_KEY_F4, shift_state)) EndProgram();
  // Every other key is ignored, but for those that dismiss an open message box.
  alert_.Key(keysym, shift_state);
}

void CalcToplevel::OutputGone(wl_output* output) {
  on_.erase(output);
  WeighScale();
}

void CalcToplevel::SurfaceEnter(void* data, wl_surface*, wl_output* output) {
  auto* self = static_cast<CalcToplevel*>(data);
  self->on_.insert(output);
  self->WeighScale();
}

void CalcToplevel::SurfaceLeave(void* data, wl_surface*, wl_output* output) {
  auto* self = static_cast<CalcToplevel*>(data);
  self->on_.erase(output);
  // Left every output (moved off them all, or theirs unplugged): drawn as it was.
  if (!self->on_.empty()) self->WeighScale();
}

void CalcToplevel::Configure(void* data, xdg_surface* surface, std::uint32_t serial) {
  auto* self = static_cast<CalcToplevel*>(data);
  xdg_surface_ack_configure(surface, serial);
  // Each configure is answered with a picture: the first one maps the window.
  self->configured_ = true;
  self->Redraw();
}

// The size stays the calculator's whatever the compositor suggests; its states
// (activated, tiled, maximised) change nothing drawn.
void CalcToplevel::ToplevelConfigure(void*, xdg_toplevel*, std::int32_t, std::int32_t, wl_array*) {}

void CalcToplevel::ToplevelClose(void* data, xdg_toplevel*) {
  // The compositor's close ends the program, the message box open or not.
  static_cast<CalcToplevel*>(data)->EndProgram();
}

void CalcToplevel::PreferredScale(void* data, wp_fractional_scale_v1*, std::uint32_t fraction) {
  auto* self = static_cast<CalcToplevel*>(data);
  self->told_fraction_ = static_cast<int>(std::min<std::uint32_t>(fraction, 120 * 64));
  self->WeighScale();
}

// A compositor that draws its own frame all the same is told so here: the
// calculator then shows inside it, with nothing to change.
void CalcToplevel::DecorationMode(void*, zxdg_toplevel_decoration_v1*, std::uint32_t) {}

}  // namespace deskcalc
