#include "tests/x11/task_bar.h"

#include "tests/x11/xlib.h"

#include <optional>
#include <string>

#include "tests/x11/x_window.h"

namespace deskcalc::x11test {

std::optional<int> IceWmTaskButtons(Display* display) {
  // The task bar's pane of window buttons is a window icewm names "TaskPane";
  // each button is a child window of it.
  for (Window w : AllWindows(display)) {
    char* name = nullptr;
    if (XFetchName(display, w, &name) == 0 || name == nullptr) continue;
    const bool pane = std::string(name) == "TaskPane";
    XFree(name);
    if (!pane) continue;
    Window root = kXNone;
    Window parent = kXNone;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, w, &root, &parent, &children, &count) == 0) return std::nullopt;
    int shown = 0;
    for (unsigned int i = 0; i < count; ++i) shown += Viewable(display, children[i]) ? 1 : 0;
    if (children != nullptr) XFree(children);
    return shown;
  }
  return std::nullopt;
}

}  // namespace deskcalc::x11test
