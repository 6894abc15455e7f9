// A window's own area on the screen and a point on it, in pixels. Plain values:
// what the window system reports and what the window asks for.
#pragma once

namespace deskcalc {

struct ScreenPoint {
  int x = 0;
  int y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

struct WindowBox {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const WindowBox&) const = default;
};

}  // namespace deskcalc
