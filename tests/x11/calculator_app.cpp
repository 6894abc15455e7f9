#include "tests/x11/calculator_app.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "art/pictures.h"
#include "tests/x11/readout_match.h"
#include "tests/x11/xpm_image.h"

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
                            .environment = {{"DISPLAY", server.Name()}},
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
  // Its first drawing is done once it has drawn what it is shown for later.
  if (!CaughtUp()) throw std::runtime_error("the calculator's window does not show its face");
  // The band is the first thing a drawing paints and the readout's text the last:
  // once the fresh "0." shows, the close box and the keys are on the screen too.
  try {
    WaitUntil(kWaitLimit, [&] { return ShowsCaption(Readout(), "0.", scale_); });
  } catch (const std::runtime_error&) {
    // A readout off the screen cannot be read back; the band has shown.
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

// A window of ours laid over a band of the face and taken away again leaves its
// colour there until the program draws the band again: the calculator's window has
// no background the server could paint. The program handles its events in order,
// so once the band shows the face again, it has handled every event before it.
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

}  // namespace

bool CalculatorApp::ShowsHeld(std::size_t row) const {
  const auto rect = KeyRect(row, scale_);
  // The window's own pixels: a compositor's screen may not be readable.
  return Near(GrabWindow(server_.Connection(), client_, rect.x, rect.y, rect.w, rect.h),
              Enlarged(FromXpm(art::KeyFace(row, true)), scale_));
}

bool CalculatorApp::CaughtUp() {
  Display* display = server_.Connection();
  // The plain band of face between the display's frame and the top row of keys,
  // which nothing but the face is drawn on.
  const int top = layout::kDisplayFrame.y + layout::kDisplayFrame.h;
  const int rows = std::min(2, layout::ToPixels(layout::kKeys.front().place).y - top);
  const layout::PixelRect band{layout::kDisplayFrame.x * scale_, top * scale_, layout::kDisplayFrame.w * scale_,
                               rows * scale_};
  const Image face = FromXpm(art::Face());
  Image expected{band.w, band.h, {}};
  for (int y = band.y; y < band.y + band.h; ++y) {
    for (int x = band.x; x < band.x + band.w; ++x) expected.pixels.push_back(face.At(x / scale_, y / scale_));
  }
  const auto place = ScreenBox(display, client_);
  if (!place) return false;
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = 0xff00ff;  // a colour the face has nowhere
  const Window cover =
      XCreateWindow(display, DefaultRootWindow(display), place->x + band.x, place->y + band.y,
                    static_cast<unsigned>(band.w), static_cast<unsigned>(band.h), 0, CopyFromParent, InputOutput,
                    CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  XMapRaised(display, cover);
  XSync(display, False);
  XDestroyWindow(display, cover);
  XSync(display, False);
  bool ended = false;
  const bool drawn = WaitUntil(kWaitLimit, [&] {
    ended = process_.WaitExit(std::chrono::milliseconds(0)).has_value();
    return ended || Near(GrabWindow(display, client_, band.x, band.y, band.w, band.h), expected);
  });
  return drawn && !ended;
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
