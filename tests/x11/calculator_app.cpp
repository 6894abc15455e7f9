#include "tests/x11/calculator_app.h"

#include <stdexcept>
#include <thread>

namespace deskcalc::x11test {

std::size_t KeyRow(std::string_view name) {
  const std::size_t row = layout::RowNamed(name);
  if (row == layout::kKeys.size()) throw std::invalid_argument("no key named \"" + std::string(name) + "\"");
  return row;
}

CalculatorApp::CalculatorApp(XServer& server, const std::string& binary, int scale)
    : server_(server),
      scale_(scale),
      input_(server.display()),
      process_(ChildOptions{.argv = {binary},
                            .environment = {{"DISPLAY", server.name()}},
                            .log_path = server.log_dir() + "/deskcalc.log",
                            .keep_fd = -1}) {
  Display* display = server_.display();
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
  // Let its first drawing and the window manager's placing settle.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
}

Box CalculatorApp::Place() const {
  const auto box = ScreenBox(server_.display(), client_);
  if (!box) throw std::runtime_error("the calculator's window is gone");
  return *box;
}

layout::PixelRect CalculatorApp::KeyRect(std::size_t row, int scale) {
  return layout::ToPixels(layout::kKeys.at(row).place, scale);
}

void CalculatorApp::PressKey(std::size_t row, unsigned button) {
  const auto rect = KeyRect(row, scale_);
  const Box place = Place();
  input_.MoveTo(place.x + rect.x + rect.w / 2, place.y + rect.y + rect.h / 2);
  input_.Press(button);
}

void CalculatorApp::ClickKey(std::size_t row, unsigned button) {
  PressKey(row, button);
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
  return Grab(server_.display(), place.x + rect.x, place.y + rect.y, rect.w, rect.h);
}

Image CalculatorApp::Readout() const { return Shot(layout::ToPixels(layout::kReadout, scale_)); }

void CalculatorApp::Focus() {
  XSetInputFocus(server_.display(), client_, RevertToParent, CurrentTime);
  XSync(server_.display(), False);
  std::this_thread::sleep_for(kEventPause);
}

}  // namespace deskcalc::x11test
