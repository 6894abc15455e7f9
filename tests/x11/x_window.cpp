/*
 * Answers questions about windows by asking the server afresh each time, keeping nothing between
 * calls. A window may vanish between two requests, so a failed query becomes an empty result,
 * false, or in TopLevelOf the last window reached; this needs an X error handler that returns, as
 * Xlib's default ends the program. The searches build on each other: the tree walk feeds the class
 * filter, and the single-value and atom lookups read through Property32.
 */
#include "tests/x11/x_window.h"

#include "tests/x11/xlib.h"

#include <thread>

namespace deskcalc::x11test {

// The condition is tried before the clock is read, so it runs at least once even with a zero
// timeout, and once more after the sleep that passes the deadline. A call can therefore outlast
// `timeout` by one pause and the condition's own running time.
bool WaitUntil(std::chrono::milliseconds timeout, const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

std::string ToString(const Box& box) {
  return std::to_string(box.width) + "x" + std::to_string(box.height) + " at " + std::to_string(box.x) + "," +
         std::to_string(box.y);
}

std::optional<Box> ScreenBox(Display* display, Window window) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0) return std::nullopt;
  int x = 0;
  int y = 0;
  Window child = kXNone;
  // The attributes' own x and y count from the parent, which may be a window manager's frame, so
  // the window's corner 0,0 is translated to the root instead.
  if (!XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child)) {
    return std::nullopt;
  }
  return Box{x, y, attributes.width, attributes.height};
}

// Climbs one parent at a time. For a client inside a frame, the first round moves to the frame and
// the second finds the root above it and returns the frame. The root itself has no parent and
// comes back unchanged.
Window TopLevelOf(Display* display, Window window) {
  const Window root = DefaultRootWindow(display);
  while (true) {
    Window root_return = kXNone;
    Window parent = kXNone;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root_return, &parent, &children, &count) == 0) return window;
    // The children are not needed here, but Xlib allocates the list and leaves it to the caller to
    // free.
    if (children != nullptr) XFree(children);
    if (parent == root || parent == kXNone) return window;
    window = parent;
  }
}

bool Viewable(Display* display, Window window) {
  XWindowAttributes attributes;
  // IsViewable asks that the ancestors be mapped too: a mapped client in an unmapped frame does
  // not count.
  return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

namespace {

// Adds each child followed by its descendants before the next sibling: A holding A1, beside B,
// gives A, A1, B. A window that has gone by the time it is asked adds no descendants.
void Collect(Display* display, Window window, std::vector<Window>& out) {
  Window root_return = kXNone;
  Window parent = kXNone;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, window, &root_return, &parent, &children, &count) == 0) return;
  for (unsigned int i = 0; i < count; ++i) {
    out.push_back(children[i]);
    Collect(display, children[i], out);
  }
  if (children != nullptr) XFree(children);
}

std::optional<std::string> TextProperty(Display* display, Window window, const char* name, Atom type) {
  Atom actual_type = kXNone;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const Atom property = XInternAtom(display, name, False);
  // The length counts 32-bit units, so 1024 reads up to 4096 bytes.
  if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actual_type, &format, &items, &after,
                         &data) != Success) {
    return std::nullopt;
  }
  std::optional<std::string> text;
  // A missing property is still reported as Success, with type None, so the type has to be checked
  // as well.
  if (data != nullptr && actual_type != kXNone && format == 8) {
    text = std::string(reinterpret_cast<const char*>(data), items);
  }
  if (data != nullptr) XFree(data);
  return text;
}

}  // namespace

std::vector<Window> AllWindows(Display* display) {
  std::vector<Window> out;
  Collect(display, DefaultRootWindow(display), out);
  return out;
}

std::vector<Window> ViewableWithClass(Display* display, const std::string& instance) {
  std::vector<Window> found;
  for (Window w : AllWindows(display)) {
    // A window without WM_CLASS gives an empty optional, which equals no string, not even an empty
    // one.
    if (ClassInstance(display, w) == instance && Viewable(display, w)) found.push_back(w);
  }
  return found;
}

std::optional<std::string> Title(Display* display, Window window) {
  if (auto name = TextProperty(display, window, "_NET_WM_NAME", XInternAtom(display, "UTF8_STRING", False))) {
    return name;
  }
  // Takes whatever type the property has, and returns its bytes without converting their encoding.
  return TextProperty(display, window, "WM_NAME", AnyPropertyType);
}

std::optional<std::string> ClassInstance(Display* display, Window window) {
  XClassHint hint{};
  if (XGetClassHint(display, window, &hint) == 0) return std::nullopt;
  std::optional<std::string> instance;
  // Copied before the free below; XGetClassHint allocates both strings, so the class is freed
  // although it goes unused.
  if (hint.res_name != nullptr) instance = hint.res_name;
  if (hint.res_name != nullptr) XFree(hint.res_name);
  if (hint.res_class != nullptr) XFree(hint.res_class);
  return instance;
}

std::vector<unsigned long> Property32(Display* display, Window window, const char* name) {
  Atom actual_type = kXNone;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> values;
  const Atom property = XInternAtom(display, name, False);
  if (XGetWindowProperty(display, window, property, 0, 1 << 16, False, AnyPropertyType, &actual_type, &format, &items,
                         &after, &data) != Success) {
    return values;
  }
  if (data != nullptr && format == 32) {
    // Xlib hands 32-bit items over as longs.
    const auto* longs = reinterpret_cast<const unsigned long*>(data);
    // On a 64-bit platform each item takes eight bytes in memory, so the pointer must step by
    // longs and not by 32-bit words.
    values.assign(longs, longs + items);
  }
  if (data != nullptr) XFree(data);
  return values;
}

std::optional<unsigned long> WindowProperty(Display* display, Window window, const char* name) {
  const auto values = Property32(display, window, name);
  // No value can mean a missing property, one of another format, an empty one, or a window that
  // has gone.
  if (values.empty()) return std::nullopt;
  return values.front();
}

bool HasAtom(Display* display, Window window, const char* property, const char* atom_name) {
  const Atom wanted = XInternAtom(display, atom_name, False);
  for (unsigned long atom : Property32(display, window, property)) {
    if (atom == wanted) return true;
  }
  return false;
}

std::vector<XRectangle> BoundingShape(Display* display, Window window) {
  int count = 0;
  int ordering = 0;
  // Null, as when the window has gone, becomes an empty shape, in which ShapeContains finds no
  // point.
  XRectangle* rects = XShapeGetRectangles(display, window, ShapeBounding, &count, &ordering);
  std::vector<XRectangle> shape;
  if (rects != nullptr) {
    shape.assign(rects, rects + count);
    XFree(rects);
  }
  return shape;
}

bool ShapeContains(const std::vector<XRectangle>& shape, int x, int y) {
  for (const XRectangle& r : shape) {
    // Right and bottom edges are outside: a rectangle at x 0 of width 10 holds 0 to 9.
    if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return true;
  }
  return false;
}

}  // namespace deskcalc::x11test
