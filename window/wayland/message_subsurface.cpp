#include "window/wayland/message_subsurface.h"

#include <wayland-client.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include "art/pictures.h"
#include "layout/message_places.h"
#include "window/model/close_keys.h"
#include "window/model/lost_release.h"
#include "window/model/message_layout.h"
#include "window/model/surface_scale.h"
#include "window/wayland/wayland_connection.h"

namespace deskcalc {

namespace {

bool DismissKey(std::uint32_t keysym) {
  return keysym == XKB_KEY_Return || keysym == XKB_KEY_KP_Enter || keysym == XKB_KEY_space ||
         keysym == XKB_KEY_Escape;
}

// The box is a plain rectangle: every row whole.
std::vector<layout::Span> WholeRows(int w, int h) {
  return std::vector<layout::Span>(static_cast<std::size_t>(h), layout::Span{0, w});
}

}  // namespace

MessageSubsurface::~MessageSubsurface() {
  if (subsurface_ != nullptr) wl_subsurface_destroy(subsurface_);
}

void MessageSubsurface::Show(std::string_view text, std::string_view) {
  // The title is the calculator's own name: the box, drawn inside it, shows none.
  glyphs_ = LayOutMessage(text);
  const layout::PixelRect size = layout::ToPixels(layout::kMessageBox);
  surface_ = std::make_unique<ScaledSurface>(connection_, size.w, size.h);
  subsurface_ = wl_subcompositor_get_subsurface(connection_.Subcompositor(), surface_->Surface(),
                                                parent_.Drawn().Surface());
  // Its own commits show at once; its place waits for the calculator's commit.
  wl_subsurface_set_desync(subsurface_);
  showing_.emplace(parent_.Drawn().Scale());
  seat_.Route(surface_->Surface(), *this);
  Place();
  connection_.RunUntil([this] { return showing_->Dismissed(); });

  seat_.Unroute(surface_->Surface());
  wl_subsurface_destroy(subsurface_);
  subsurface_ = nullptr;
  surface_.reset();
  showing_.reset();
  parent_.CommitParent();
  connection_.Flush();
}

void MessageSubsurface::Rescale() {
  if (IsOpen()) Place();
}

void MessageSubsurface::Place() {
  const ScaledSurface& under = parent_.Drawn();
  surface_->SetScale(under.Scale(), under.Fraction());
  // Centred over the calculator, in the compositor's units.
  wl_subsurface_set_position(subsurface_, (under.ExtentW() - surface_->ExtentW()) / 2,
                             (under.ExtentH() - surface_->ExtentH()) / 2);
  showing_->Rescaled(surface_->Scale());
  Draw();
  parent_.CommitParent();
}

void MessageSubsurface::Draw() {
  const int scale = surface_->Scale();
  const bool pressed = showing_->ShowsPressed();
  surface_->Present(WholeRows(surface_->PixelsW(), surface_->PixelsH()), [&](ArgbCanvas& canvas) {
    canvas.Picture(art::MessageFace(), 0, 0, scale);
    const layout::PixelRect icon = layout::ToPixels(layout::kMessageIcon, scale);
    canvas.Picture(art::Exclamation(), icon.x, icon.y, scale);
    const layout::PixelRect words = layout::ToPixels(layout::kMessageText, scale);
    canvas.Glyphs(glyphs_, words.x, words.y, scale, kOpaqueBlack);
    const layout::PixelRect ok = layout::ToPixels(layout::kMessageOk, scale);
    canvas.Picture(art::OkFace(pressed), ok.x, ok.y, scale);
  });
}

void MessageSubsurface::Key(std::uint32_t keysym, unsigned shift_state) {
  if (!IsOpen()) return;
  // Alt+F4 ends the program, as on the calculator.
  if (EndsProgram(keysym == XKB_KEY_F4, shift_state)) parent_.EndProgram();
  if (DismissKey(keysym)) showing_->Dismiss(0);
}

BoxPoint MessageSubsurface::PixelAt(double x, double y) const {
  return {BufferPixelAt(x, surface_->PixelsW(), surface_->ExtentW()),
          BufferPixelAt(y, surface_->PixelsH(), surface_->ExtentH())};
}

void MessageSubsurface::PointerEntered(double x, double y) {
  // Where the pointer first meets the box counts as where it stood as the box
  // showed: a press there, before it moves, ends a click begun before the box.
  pointer_ = PixelAt(x, y);
  showing_->Shown(pointer_);
  if (showing_->Move(pointer_)) Draw();
}

void MessageSubsurface::PointerLeft() {
  // A press held on OK will not be released here.
  if (showing_->Report({.kind = PointerReportKind::Hidden})) Draw();
}

void MessageSubsurface::PointerMoved(double x, double y) {
  pointer_ = PixelAt(x, y);
  if (showing_->Move(pointer_)) Draw();
}

void MessageSubsurface::Button(unsigned button, bool pressed, std::uint32_t) {
  const bool changed = pressed ? showing_->Press(button, pointer_) : showing_->Release(button, pointer_, 0);
  if (showing_->Dismissed()) return;
  if (changed) Draw();
}

int MessageSubsurface::CursorScale() const { return surface_ ? surface_->Scale() : 1; }

}  // namespace deskcalc
