#include "tests/x11/calculator_app.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "art/pictures.h"
#include "tests/x11/readout_match.h"
#include "tests/x11/picture_image.h"

namespace deskcalc::x11test {

std::size_t KeyRow(std::string_view name) {
  const std::size_t row = layout::RowNamed(name);
  if (row == layout::kKeys.size()) throw std::invalid_argument("no key named \"" + std::string(name) + "\"");
  return row;
}

CalculatorApp::CalculatorApp(XServer& server, const std::string& binary, int scale)
    : server_(server),
      scale_(scale),
      input_(server.Connection()),
      changes_(server.Connection()),
      process_(ChildOptions{.argv = {binary},
                            // The X side, whatever Wayland compositor the caller's session has.
                            .environment = {{"DISPLAY", server.Name()}, {"DESKCALC_BACKEND", "x11"}},
                            .log_path = server.LogDir() + "/deskcalc.log",
                            .keep_fd = -1}) {
  Display* display = server_.Connection();
  const bool shown = WaitUntil(kWaitLimit, [&] {
    const auto windows = ViewableWithClass(display, kClassInstance);
    if (windows.empty()) return false;
    client_ = windows.front();
    return true;
  });
  if (!shown) {
    const auto status = process_.WaitExit(std::chrono::milliseconds(0));
    std::string seen;
    for (Window w : AllWindows(display)) {
      if (const auto instance = ClassInstance(display, w)) {
        seen += " \"" + *instance + "\"" + (Viewable(display, w) ? " viewable" : " not viewable");
      }
    }
    throw std::runtime_error("no viewable window of class \"" + std::string(kClassInstance) + "\" within " +
                             std::to_string(kWaitLimit.count()) + " ms" +
                             (status ? " (the program ended: " + DescribeStatus(*status) + ")" : "") +
                             "; windows with a class:" + (seen.empty() ? " none" : seen));
  }
  // Its first drawing is done once the window shows the whole face at rest, the
  // readout's "0." too, which it draws last: a test's first picture of it is of
  // the face the user sees, not of one drawn halfway.
  if (!WaitUntil(kWaitLimit, [&] { return ShowsStartFace(); })) {
    throw std::runtime_error("the calculator's window does not show its face at rest with \"0.\" in the readout");
  }
}

Box CalculatorApp::Place() const {
  const auto box = ScreenBox(server_.Connection(), client_);
  if (!box) throw std::runtime_error("the calculator's window is gone");
  return *box;
}

layout::PixelRect CalculatorApp::KeyRect(std::size_t row, int scale) {
  return layout::ToPixels(layout::kKeys.at(row).place, scale);
}

void CalculatorApp::PressKey(std::size_t row, unsigned button, KeyAnswer answer) {
  const auto rect = KeyRect(row, scale_);
  const Box place = Place();
  input_.MoveTo(place.x + rect.x + rect.w / 2, place.y + rect.y + rect.h / 2);
  input_.Press(button);
  switch (answer) {
    case KeyAnswer::Held:
      if (!WaitUntil(kWaitLimit, [&] { return ShowsHeld(row); })) {
        throw std::runtime_error("the key \"" + std::string(layout::kKeys.at(row).name) + "\" is not shown held");
      }
      return;
    case KeyAnswer::Nothing:
      return;
  }
}

void CalculatorApp::ClickKey(std::size_t row, unsigned button, KeyAnswer answer) {
  PressKey(row, button, answer);
  input_.Release(button);
}

void CalculatorApp::Type(std::string_view sequence) {
  while (!sequence.empty()) {
    const auto space = sequence.find(' ');
    const auto name = sequence.substr(0, space);
    if (!name.empty()) ClickKey(KeyRow(name));
    if (space == std::string_view::npos) break;
    sequence.remove_prefix(space + 1);
  }
}

Image CalculatorApp::Shot(const layout::PixelRect& rect) const {
  const Box place = Place();
  return Grab(server_.Connection(), place.x + rect.x, place.y + rect.y, rect.w, rect.h);
}

Image CalculatorApp::Readout() const { return Shot(layout::ToPixels(layout::kReadout, scale_)); }

namespace {

// The same picture, to the nearest shade a screen of 15 or 16 bits can show.
bool Near(const std::optional<Image>& seen, const Image& wanted) {
  if (!seen || seen->width != wanted.width || seen->height != wanted.height) return false;
  for (std::size_t i = 0; i < wanted.pixels.size(); ++i) {
    for (const int shift : {0, 8, 16}) {
      const int a = static_cast<int>((seen->pixels[i] >> shift) & 0xff);
      const int b = static_cast<int>((wanted.pixels[i] >> shift) & 0xff);
      if (a - b > 4 || b - a > 4) return false;
    }
  }
  return true;
}

// The plain band of face between the display's frame and the top row of keys,
// which nothing but the face is drawn on, at a scale.
layout::PixelRect FaceBand(int scale) {
  const int top = layout::kDisplayFrame.y + layout::kDisplayFrame.h;
  const int rows = std::min(2, layout::ToPixels(layout::kKeys.front().place).y - top);
  return {layout::kDisplayFrame.x * scale, top * scale, layout::kDisplayFrame.w * scale, rows * scale};
}

bool Contains(const layout::PixelRect& outer, const layout::PixelRect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

bool CalculatorApp::ShowsStartFace() const {
  const layout::PixelRect whole = layout::ToPixels(layout::kWindow, scale_);
  const auto shot = GrabWindow(server_.Connection(), client_, 0, 0, whole.w, whole.h);
  if (!shot) return false;
  const layout::PixelRect readout = layout::ToPixels(layout::kReadout, scale_);
  if (!ShowsCaption(Crop(*shot, readout.x, readout.y, readout.w, readout.h), "0.", scale_)) return false;
  const layout::PixelRect band = FaceBand(scale_);
  const Image face = Enlarged(FromPicture(art::Face()), scale_);
  if (!Near(Crop(*shot, band.x, band.y, band.w, band.h), Crop(face, band.x, band.y, band.w, band.h))) return false;
  for (std::size_t row = 0; row < layout::kKeys.size(); ++row) {
    const auto rect = KeyRect(row, scale_);
    if (!Near(Crop(*shot, rect.x, rect.y, rect.w, rect.h), Enlarged(FromPicture(art::KeyFace(row, false)), scale_))) {
      return false;
    }
  }
  return true;
}

bool CalculatorApp::ShowsHeld(std::size_t row) const {
  const auto rect = KeyRect(row, scale_);
  // The window's own pixels: a compositor's screen may not be readable.
  return Near(GrabWindow(server_.Connection(), client_, rect.x, rect.y, rect.w, rect.h),
              Enlarged(FromPicture(art::KeyFace(row, true)), scale_));
}

// An exposure of the whole window makes the server paint the window's background,
// the face at rest, and the program draw over it what differs from rest, the
// readout's whole box last. It handles its events in order, so once that drawing
// is done it has handled every event before it. The server reports each drawing
// on the window in order, as rectangles (DAMAGE): the face whole (the server's or
// the program's), later the readout's box, which a key draws only the glyphs' rows of.
// The window's pixels could not tell: a window on a visual of its own (32 bits
// with alpha) keeps them while covered, and a shot may come between two of the
// drawing's steps.
bool CalculatorApp::CaughtUp() {
  Display* display = server_.Connection();
  const auto place = ScreenBox(display, client_);
  if (!place) return false;
  int damage_event = 0;
  int error_base = 0;
  if (!XDamageQueryExtension(display, &damage_event, &error_base)) return false;
  damage_event += XDamageNotify;
  const Damage drawn = XDamageCreate(display, client_, XDamageReportRawRectangles);
  XClearArea(display, client_, 0, 0, 0, 0, True);
  XSync(display, False);

  const layout::PixelRect band = FaceBand(scale_);
  const layout::PixelRect readout = layout::ToPixels(layout::kReadout, scale_);
  enum class Step { Awaited, FaceDrawn, InkDrawn };
  Step step = Step::Awaited;
  struct Watch {
    Damage damage;
    int event;
  } watch{drawn, damage_event};
  const auto is_watched = [](Display*, XEvent* event, XPointer arg) -> int {
    const auto* w = reinterpret_cast<const Watch*>(arg);
    return event->type == w->event && reinterpret_cast<const XDamageNotifyEvent*>(event)->damage == w->damage ? 1 : 0;
  };
  // One drawing request's rectangles come as one run of reports, the last without `more`.
  bool in_run = false;
  layout::PixelRect run{};
  const auto drawing_done = [&](const layout::PixelRect& r) {
    if (Contains(r, band) && Contains(r, readout)) {
      step = Step::FaceDrawn;
    } else if (step == Step::FaceDrawn && r.x == readout.x && r.y == readout.y && r.w == readout.w &&
               r.h == readout.h) {
      step = Step::InkDrawn;
    }
  };
  bool ended = false;
  const bool drawn_again = WaitUntil(kWaitLimit, [&] {
    ended = process_.WaitExit(std::chrono::milliseconds(0)).has_value();
    for (XEvent event; step != Step::InkDrawn &&
                       XCheckIfEvent(display, &event, is_watched, reinterpret_cast<XPointer>(&watch));) {
      const auto& report = reinterpret_cast<const XDamageNotifyEvent&>(event);
      const layout::PixelRect r{report.area.x, report.area.y, report.area.width, report.area.height};
      if (!in_run) {
        run = r;
      } else {
        const int right = std::max(run.x + run.w, r.x + r.w);
        const int bottom = std::max(run.y + run.h, r.y + r.h);
        run.x = std::min(run.x, r.x);
        run.y = std::min(run.y, r.y);
        run.w = right - run.x;
        run.h = bottom - run.y;
      }
      in_run = report.more != 0;
      if (!in_run) drawing_done(run);
    }
    return ended || step == Step::InkDrawn;
  });
  XDamageDestroy(display, drawn);
  XSync(display, False);
  for (XEvent event; XCheckIfEvent(display, &event, is_watched, reinterpret_cast<XPointer>(&watch));) {
  }
  return drawn_again && !ended;
}

Window CalculatorApp::WaitForMessage() const {
  Display* display = server_.Connection();
  Window message = kXNone;
  WaitUntil(kWaitLimit, [&] {
    for (Window w : AllWindows(display)) {
      if (w != client_ && Viewable(display, w) && Title(display, w) == "Calculator") {
        message = w;
        return true;
      }
    }
    return false;
  });
  return message;
}

void CalculatorApp::Focus() {
  Display* display = server_.Connection();
  XSetInputFocus(display, client_, RevertToParent, CurrentTime);
  const bool focused = WaitUntil(kWaitLimit, [&] {
    Window focus = kXNone;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    return focus == client_;
  });
  if (!focused) throw std::runtime_error("the calculator's window did not take the keyboard focus");
}

}  // namespace deskcalc::x11test
