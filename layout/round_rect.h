// The calculator's rounded outline as rows of pixel spans: the one definition used
// both to cut the window's shape and to draw the face picture's black outline.
#pragma once

#include <vector>

namespace deskcalc::layout {

// Pixels [x_begin, x_end) of one row lie inside.
struct Span {
  int x_begin = 0;
  int x_end = 0;
};

// The region of a rectangle from (0, 0) to (w, h) whose corners are rounded by an
// ellipse ew pixels wide and eh high. Like the classic round-rect region, it leaves
// out the right and bottom edges: it covers w - 1 columns and h - 1 rows, and the
// result has one span per covered row, top to bottom. A pixel is inside when its
// centre is.
std::vector<Span> RoundRectSpans(int w, int h, int ew, int eh);

}  // namespace deskcalc::layout
