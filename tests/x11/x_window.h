// Looking at windows on a test's X server: finding a program's top-level window,
// where it lies on the screen, its properties and its shape, and bounded waiting.
// Reads only: nothing here sends input.
#pragma once

#include "tests/x11/xlib.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace deskcalc::x11test {

// Polls `condition` until it holds or `timeout` has passed; its last answer.
bool WaitUntil(std::chrono::milliseconds timeout, const std::function<bool()>& condition);

struct Box {
  int x = 0;  // left, on the root window
  int y = 0;  // top, on the root window
  int width = 0;
  int height = 0;
  bool operator==(const Box&) const = default;
};
std::string ToString(const Box& box);

// Where the window's own area lies on the screen (borders left out).
std::optional<Box> ScreenBox(Display* display, Window window);

// The window's ancestor that is a child of the root: the window manager's frame
// around a client, or the client itself when nobody framed it.
Window TopLevelOf(Display* display, Window window);

bool Viewable(Display* display, Window window);

// Every window in the tree, depth first, the root left out.
std::vector<Window> AllWindows(Display* display);

// The viewable windows whose WM_CLASS instance is `instance`.
std::vector<Window> ViewableWithClass(Display* display, const std::string& instance);

// The title: _NET_WM_NAME, or WM_NAME when that is missing.
std::optional<std::string> Title(Display* display, Window window);
std::optional<std::string> ClassInstance(Display* display, Window window);

// A property of 32-bit items (WINDOW, ATOM, CARDINAL): all its items.
std::vector<unsigned long> Property32(Display* display, Window window, const char* name);
// Its first item, for a property holding one window or number.
std::optional<unsigned long> WindowProperty(Display* display, Window window, const char* name);
// Whether an ATOM list property (such as _NET_WM_STATE) holds the atom `atom_name`.
bool HasAtom(Display* display, Window window, const char* property, const char* atom_name);

// The window's bounding shape as rectangles in its own coordinates (one rectangle
// covering the window when it has no shape of its own).
std::vector<XRectangle> BoundingShape(Display* display, Window window);
bool ShapeContains(const std::vector<XRectangle>& shape, int x, int y);

}  // namespace deskcalc::x11test
