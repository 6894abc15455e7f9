#include "window/message_box.h"

#include <algorithm>
#include <memory>
#include <string>

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include "art/pictures.h"
#include "layout/places.h"
#include "window/message_layout.h"
#include "window/ok_button.h"
#include "window/picture_box.h"
#include "window/scaled_picture.h"

namespace deskcalc {

namespace {

bool DismissKey(int key) {
  return key == FL_Enter || key == FL_KP_Enter || key == ' ' || key == FL_Escape;
}

// The window manager's close, or Escape when it comes as a shortcut.
void OnCloseRequest(Fl_Widget* widget, void*);

class MessageWindow final : public Fl_Window {
 public:
  MessageWindow(const layout::PixelRect& place, int scale, std::string_view text, std::string title)
      : Fl_Window(place.x, place.y, place.w, place.h),
        scale_(scale),
        title_(std::move(title)),
        glyphs_(LayOutMessage(text)),
        pictures_(std::make_unique<Pictures>(scale)) {
    end();
    box(FL_NO_BOX);  // the face fills the window exactly
    label(title_.c_str());
    xclass("deskcalc");
    size_range(w(), h(), w(), h());
    set_modal();
    callback(OnCloseRequest);
  }

  // Drawn at another scale from now on, at `place`.
  void Rescale(int scale, const layout::PixelRect& place) {
    pictures_ = std::make_unique<Pictures>(scale);
    scale_ = scale;
    resize(place.x, place.y, place.w, place.h);
    redraw();
  }

  [[nodiscard]] bool Dismissed() const { return dismissed_; }
  void Dismiss() { dismissed_ = true; }

  void draw() override {
    Pictures& pictures = *pictures_;
    pictures.face.Draw(0, 0);
    const layout::PixelRect icon = layout::ToPixels(layout::kMessageIcon, scale_);
    pictures.icon.Draw(icon.x, icon.y);
    DrawText();
    const layout::PixelRect ok = layout::ToPixels(layout::kMessageOk, scale_);
    (ok_.ShowsPressed() ? pictures.ok_down : pictures.ok_up).Draw(ok.x, ok.y);
    ok_.Shown();
  }

  int handle(int event) override {
    switch (event) {
      case FL_PUSH:
        ok_.Press(EventButton(), OnOk());
        redraw();
        return 1;
      case FL_DRAG:
        ok_.Move(OnOk());
        redraw();
        return 1;
      case FL_RELEASE:
        if (ok_.Release(EventButton(), OnOk())) Dismiss();
        redraw();
        return 1;
      case FL_KEYBOARD:
        if (DismissKey(Fl::event_key())) Dismiss();
        return 1;  // no other key does anything here
      case FL_KEYUP:
        return 1;
      case FL_FOCUS:
      case FL_UNFOCUS:
        return 1;  // takes the keyboard, having no widgets inside
      default:
        return Fl_Window::handle(event);
    }
  }

 private:
  [[nodiscard]] bool OnOk() const { return OnOkButton(Fl::event_x(), Fl::event_y(), scale_); }

  // The text in black, each font pixel a square block at the scale.
  void DrawText() const {
    const layout::PixelRect at = layout::ToPixels(layout::kMessageText, scale_);
    fl_color(FL_BLACK);
    for (const PlacedGlyph& placed : glyphs_) {
      for (int row = 0; row < art::kFontHeight; ++row) {
        const std::string_view ink = placed.glyph->rows[static_cast<std::size_t>(row)];
        for (int col = 0; col < static_cast<int>(ink.size()); ++col) {
          if (ink[static_cast<std::size_t>(col)] != '#') continue;
          fl_rectf(at.x + (placed.x + col) * scale_, at.y + row * scale_, scale_, scale_);
        }
      }
    }
  }

  struct Pictures {
    explicit Pictures(int scale)
        : face(art::MessageFace(), scale),
          icon(art::Exclamation(), scale),
          ok_up(art::OkFace(false), scale),
          ok_down(art::OkFace(true), scale) {}
    ScaledPicture face;
    ScaledPicture icon;
    ScaledPicture ok_up;
    ScaledPicture ok_down;
  };

  int scale_;
  std::string title_;  // the toolkit keeps only a pointer to the label
  std::vector<PlacedGlyph> glyphs_;
  std::unique_ptr<Pictures> pictures_;
  OkButton ok_;
  bool dismissed_ = false;
};

void OnCloseRequest(Fl_Widget* widget, void*) { static_cast<MessageWindow*>(widget)->Dismiss(); }

}  // namespace

layout::PixelRect MessageBox::Place(int scale, const layout::PixelRect& owner) {
  const layout::PixelRect size = layout::ToPixels(layout::kMessageBox, scale);
  // Centred over the calculator, then moved as little as keeps it on the screen.
  int x = owner.x + (owner.w - size.w) / 2;
  int y = owner.y + (owner.h - size.h) / 2;
  int area_x = 0;
  int area_y = 0;
  int area_w = 0;
  int area_h = 0;
  Fl::screen_work_area(area_x, area_y, area_w, area_h, owner.x + owner.w / 2, owner.y + owner.h / 2);
  // Room for the least frame a window manager draws: its title bar above, a line
  // on every other side.
  constexpr int kTitle = 20;
  constexpr int kEdge = 1;
  x = std::max(area_x + kEdge, std::min(x, area_x + area_w - kEdge - size.w));
  y = std::max(area_y + kTitle, std::min(y, area_y + area_h - kEdge - size.h));
  return {x, y, size.w, size.h};
}

void MessageBox::Show(std::string_view text, std::string_view title) {
  // The calculator's scale, from its window's width.
  const int scale = std::max(1, owner_.w() / layout::ToPixels(layout::kWindow).w);
  const layout::PixelRect place = Place(scale, desktop_.PlaceOnScreen(fl_xid(&owner_)));
  MessageWindow window(place, scale, text, std::string(title));
  open_ = &window;
  placer_.emplace(ScreenPoint{place.x, place.y});
  Fl::add_system_handler(WatchPlace, this);
  // The window manager must meet the box already marked as the calculator's dialog.
  desktop_.HoldServer();
  window.show();
  desktop_.MakeModalDialog(fl_xid(&window), fl_xid(&owner_), place);
  desktop_.ReleaseServer();
  while (!window.Dismissed() && window.shown()) Fl::wait();
  Fl::remove_system_handler(WatchPlace);
  placer_.reset();
  open_ = nullptr;
  window.hide();
}

void MessageBox::Rescale(int scale, const layout::PixelRect& owner) {
  if (open_ == nullptr) return;
  const layout::PixelRect place = Place(scale, owner);
  // The window manager is told the new fixed size before it is asked for it.
  desktop_.MakeModalDialog(fl_xid(open_), fl_xid(&owner_), place);
  // Asked once: reports of the old place still on their way could not be told
  // from the window manager's answer.
  placer_.reset();
  static_cast<MessageWindow*>(open_)->Rescale(scale, place);
}

int MessageBox::WatchPlace(void* event, void* box) {
  auto& self = *static_cast<MessageBox*>(box);
  if (self.open_ == nullptr || !self.placer_ || !self.open_->shown()) return 0;
  const XWindowId window = fl_xid(self.open_);
  if (const auto seen = self.desktop_.ConfiguredPlace(event, window)) {
    if (const auto ask = self.placer_->Seen({seen->x, seen->y})) self.desktop_.MoveWindow(window, ask->x, ask->y);
  }
  return 0;  // the toolkit handles every event as ever
}

}  // namespace deskcalc
