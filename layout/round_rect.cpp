#include "layout/round_rect.h"

#include <algorithm>
#include <cassert>

namespace deskcalc::layout {

namespace {

// How many pixels at the left end of row y fall outside a corner ellipse of radii
// (a, b) whose box is the top-left corner; y counts rows from the nearer edge.
int CornerInset(int y, double a, double b) {
  const double dy = (y + 0.5 - b) / b;  // < 0 inside the corner's box
  if (dy >= 0) return 0;
  int inset = 0;
  while (inset < a) {
    const double dx = (inset + 0.5 - a) / a;
    if (dx >= 0 || dx * dx + dy * dy <= 1.0) break;
    ++inset;
  }
  return inset;
}

}  // namespace

std::vector<Span> RoundRectSpans(int w, int h, int ew, int eh) {
  assert(w > 1 && h > 1 && ew >= 0 && eh >= 0);
  const int cols = w - 1;
  const int rows = h - 1;
  const double a = std::min(ew, cols) / 2.0;
  const double b = std::min(eh, rows) / 2.0;
  std::vector<Span> spans(static_cast<std::size_t>(rows));
  for (int y = 0; y < rows; ++y) {
    const int from_edge = std::min(y, rows - 1 - y);
    const int inset = (a > 0 && b > 0) ? CornerInset(from_edge, a, b) : 0;
    spans[static_cast<std::size_t>(y)] = {inset, cols - inset};
  }
  return spans;
}

}  // namespace deskcalc::layout
