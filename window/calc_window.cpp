#include "window/calc_window.h"

#include <cstdlib>
#include <utility>

#include <FL/Fl.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Pixmap.H>
#include <FL/x.H>

#include "art/pictures.h"
#include "window/close_keys.h"
#include "window/picture_box.h"
#include "window/readout.h"
#include "window/window_region.h"

namespace deskcalc {

namespace {

unsigned ShiftStateOf(int fl_state) {
  unsigned state = 0;
  if (fl_state & FL_SHIFT) state += kShiftDown;
  if (fl_state & FL_CTRL) state += kCtrlDown;
  if (fl_state & FL_ALT) state += kAltDown;
  return state;
}

// The window manager's close request ends the program. The toolkit would also
// send Escape here, but the window's own handling takes every key first; should
// one still come, Escape is ignored like every other key.
void OnCloseRequest(Fl_Widget*, void*) {
  if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
  std::_Exit(0);
}

// The desktop sees the display's events first, to keep the window at its size.
int FilterForDesktop(void* event, void* desktop) {
  return static_cast<X11Desktop*>(desktop)->Filter(event) ? 1 : 0;
}

void SetIcons(Fl_Window& window) {
  const Fl_Pixmap small(art::Icon16());
  const Fl_Pixmap large(art::Icon32());
  const Fl_RGB_Image small_rgb(&small);
  const Fl_RGB_Image large_rgb(&large);
  const Fl_RGB_Image* icons[] = {&small_rgb, &large_rgb};
  window.icons(icons, 2);  // the window keeps copies
}

}  // namespace

CalcWindow::CalcWindow(X11Desktop& desktop, int scale)
    : CalcWindow(desktop, scale, KeptOnScreen(layout::ToPixels(layout::kWindow, scale), desktop.Screen())) {}

CalcWindow::CalcWindow(X11Desktop& desktop, int scale, layout::PixelRect place)
    : Fl_Window(place.x, place.y, place.w, place.h, "Calculator"),
      desktop_(desktop),
      scale_(scale),
      pictures_(std::make_unique<PictureSet>(scale)) {
  box(FL_NO_BOX);  // the face picture fills the window exactly
  border(0);
  size_range(w(), h(), w(), h());
  xclass("deskcalc");
  callback(OnCloseRequest);
  SetIcons(*this);

  // Children are drawn in order and the last one under the pointer takes a press.
  begin();
  face_ = new PictureBox(0, 0, pictures_->Face());
  readout_ = new Readout(layout::ToPixels(layout::kReadout, scale), scale, calculator_);
  AddTitleStrip();
  AddKeys();
  end();
  PlaceWidgets();
  Fl::add_system_handler(WatchHold, this);
}

CalcWindow::~CalcWindow() {
  Fl::remove_system_handler(WatchHold);
  Fl::remove_system_handler(FilterForDesktop);
}

void CalcWindow::AddTitleStrip() {
  title_ = new PictureBox(0, 0, pictures_->TitleStrip());
  // A left press starts a move; the other buttons do nothing on the strip.
  title_->on_press = [this](MouseButton button) {
    if (button == MouseButton::Left) BeginMove(Fl::event_x_root(), Fl::event_y_root());
  };
  title_->on_drag = [this] { FollowPointer(); };
  title_->on_release = [this](MouseButton) { self_move_.active = false; };

  // The close box lies within the strip, its normal face above the pressed one.
  close_down_ = new PictureBox(0, 0, pictures_->CloseDown());
  close_down_->SetShown(false);
  close_up_ = new PictureBox(0, 0, pictures_->CloseUp());
  close_up_->on_press = [this](MouseButton button) { close_box_.Press(button); };
  close_up_->on_release = [this](MouseButton button) { close_box_.Release(button); };
}

void CalcWindow::AddKeys() {
  for (std::size_t row = 0; row < layout::kKeys.size(); ++row) {
    // Each normal face lies above its pressed face.
    pressed_faces_[row] = new PictureBox(0, 0, pictures_->KeyFace(row, true));
    auto* normal = new PictureBox(0, 0, pictures_->KeyFace(row, false));
    normal->on_press = [this, row](MouseButton) { keypad_.Press(row); };
    normal->on_release = [this, row](MouseButton) { keypad_.Release(row); };
    normal_faces_[row] = normal;
    FacesChanged(row);
  }
}

void CalcWindow::PlaceWidgets() {
  const PictureSet& pictures = *pictures_;
  face_->Place(0, 0, pictures.Face());
  readout_->Place(layout::ToPixels(layout::kReadout, scale_), scale_);
  const layout::PixelRect strip = layout::ToPixels(layout::kTitleStrip, scale_);
  title_->Place(strip.x, strip.y, pictures.TitleStrip());
  const layout::PixelRect box = layout::ToPixels(layout::kCloseBox, scale_);
  close_down_->Place(strip.x + box.x, strip.y + box.y, pictures.CloseDown());
  close_up_->Place(strip.x + box.x, strip.y + box.y, pictures.CloseUp());
  for (std::size_t row = 0; row < layout::kKeys.size(); ++row) {
    const layout::PixelRect place = layout::ToPixels(layout::kKeys[row].place, scale_);
    pressed_faces_[row]->Place(place.x, place.y, pictures.KeyFace(row, true));
    normal_faces_[row]->Place(place.x, place.y, pictures.KeyFace(row, false));
  }
  init_sizes();  // should the window be resized, its children keep these places
}

void CalcWindow::ShowAtStart() {
  // The window manager must meet the window already rounded and marked. The toolkit
  // asks for the screens' sizes as it maps the window: it asks now, before the hold.
  Fl::screen_count();
  desktop_.HoldServer();
  show();
  ApplyWindowShape();
  desktop_.SkipTaskbar(fl_xid(this));
  desktop_.WatchResources();
  desktop_.KeepGeometry(fl_xid(this), {x(), y(), w(), h()});
  Fl::add_system_handler(FilterForDesktop, &desktop_);
  desktop_.ReleaseServer();
  Fl::add_system_handler(OnXEvent, this);
}

int CalcWindow::OnXEvent(void* xevent, void* window) {
  auto& self = *static_cast<CalcWindow*>(window);
  if (self.desktop_.ResourcesChanged(xevent)) self.Rescale(self.desktop_.CurrentScale());
  return 0;  // the toolkit handles the event as it would have
}

void CalcWindow::Rescale(int scale) {
  if (scale == scale_) return;
  const layout::PixelRect size = layout::ToPixels(layout::kWindow, scale);
  const layout::PixelRect place =
      KeptWithin({x() * scale / scale_, y() * scale / scale_, size.w, size.h}, desktop_.WorkArea());
  // The old pictures go once nothing draws them any more.
  std::unique_ptr<PictureSet> old = std::exchange(pictures_, std::make_unique<PictureSet>(scale));
  scale_ = scale;
  // The new shape first, so that no unshaped corner of the new size ever shows.
  ApplyWindowShape();
  size_range(place.w, place.h, place.w, place.h);
  desktop_.KeepGeometry(fl_xid(this), {place.x, place.y, place.w, place.h});
  resize(place.x, place.y, place.w, place.h);
  PlaceWidgets();
  redraw();
  alert_.Rescale(scale, place);
}

// The server itself asks for a repaint of whatever a new shape uncovers; the same
// shape again uncovers nothing, so nothing is repainted and nothing flashes.
void CalcWindow::ApplyWindowShape() { desktop_.ApplyShape(fl_xid(this), WindowRegion(scale_)); }

int CalcWindow::handle(int event) {
  switch (event) {
    case FL_KEYBOARD:
    case FL_SHORTCUT:
      if (EndsProgram(Fl::event_key() == FL_F + 4, ShiftStateOf(Fl::event_state()))) {
        EndProgram();
      }
      return 1;  // the window sees every key first and ignores all others
    case FL_KEYUP:
      return 1;
    case FL_PUSH:
    case FL_RELEASE:
      // While a key or the close box is held, every button goes to it, as to a
      // control holding the mouse: its release cannot be lost to another button.
      if (PictureBox* holder = Holder()) {
        if (event == FL_PUSH) Fl::pushed(holder);
        return holder->handle(event);
      }
      {
        const bool was_holding = Holding();
        const int taken = Fl_Window::handle(event);
        if (event == FL_PUSH && !was_holding && Holding()) hold_button_ = Fl::event_button();
        return taken;
      }
    default:
      return Fl_Window::handle(event);
  }
}

// The X server throws a held button's release away when the window is unmapped
// (another desktop, minimised, or unmapped by anyone) and no later event brings
// it: then the held control goes back to rest without being performed, and the
// next click acts on whatever lies under the pointer.
int CalcWindow::WatchHold(void* event, void* window) {
  auto& self = *static_cast<CalcWindow*>(window);
  if (self.Holding() && self.shown() && X11Desktop::HoldLost(event, fl_xid(&self), self.hold_button_)) {
    self.DropHold();
  }
  return 0;  // the toolkit handles every event as ever
}

void CalcWindow::DropHold() {
  // The toolkit would send the pointer's moves to the control as drags.
  if (Fl::pushed() != nullptr && contains(Fl::pushed())) Fl::pushed(nullptr);
  keypad_.Cancel();
  close_box_.Cancel();
  self_move_.active = false;
}

bool CalcWindow::Holding() const { return Holder() != nullptr || self_move_.active; }

PictureBox* CalcWindow::Holder() const {
  const std::size_t row = keypad_.HeldRow();
  if (row < normal_faces_.size()) return normal_faces_[row];
  if (close_box_.Pressed()) return close_up_;
  return nullptr;
}

void CalcWindow::FacesChanged(std::size_t row) {
  const KeyFaces faces = keypad_.Faces(row);
  // Hiding the normal face within its own press keeps the release coming to it.
  ShowOnly(*pressed_faces_[row], faces.pressed_shown, *normal_faces_[row], faces.normal_shown);
}

void CalcWindow::ShowOnly(PictureBox& lower, bool lower_shown, PictureBox& upper, bool upper_shown) {
  lower.SetShown(lower_shown);
  upper.SetShown(upper_shown);
  // The two lie at one place, so the one seen is all there is to repaint.
  if (upper_shown) {
    upper.redraw();
  } else {
    lower.redraw();
  }
}

void CalcWindow::Perform(Key key) {
  calculator_.Press(key);
  readout_->redraw();
}

void CalcWindow::CloseBoxChanged() {
  // Once pressed, the pressed face stays shown beneath the normal one.
  const bool pressed = close_box_.Pressed();
  ShowOnly(*close_down_, pressed || close_down_->Shown(), *close_up_, !pressed);
}

// At once: no handler or destructor runs, nothing is saved, and the window goes
// with the process when the display connection closes.
void CalcWindow::EndProgram() { std::_Exit(0); }

void CalcWindow::BeginMove(int root_x, int root_y) {
  desktop_.MoveBegun();
  if (desktop_.HandMoveToWindowManager(fl_xid(this), root_x, root_y)) return;
  self_move_ = {true, root_x, root_y, x(), y()};
}

void CalcWindow::FollowPointer() {
  if (!self_move_.active) return;
  position(self_move_.window_x + Fl::event_x_root() - self_move_.pointer_x,
           self_move_.window_y + Fl::event_y_root() - self_move_.pointer_y);
}

}  // namespace deskcalc
