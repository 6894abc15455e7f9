// Where everything lies in the calculator's window, and how a place becomes pixels
// on a display of a whole scale. Plain data: no toolkit.
//
// Places are kept in twips, 1/1440 inch, so that one set of numbers serves every
// display: at 96 dpi a pixel is 15 twips, and a display of whole scale s (2 at
// 192 dpi) draws every picture pixel as an s x s block.
#pragma once

namespace deskcalc::layout {

// At 96 pixels per inch a pixel is 15 twips; a display of scale s has 15 / s.
inline constexpr int kTwipsPerPixelAt96 = 15;

struct Rect {
  int x = 0;  // left, twips from the parent's left edge
  int y = 0;  // top, twips from the parent's top edge
  int w = 0;  // width, twips
  int h = 0;  // height, twips
};

// A rectangle in device pixels.
struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// Whole-pixel places at a whole display scale (1 at 96 dpi, 2 at 192 dpi, ...).
constexpr PixelRect ToPixels(Rect r, int scale = 1) {
  return {r.x * scale / kTwipsPerPixelAt96, r.y * scale / kTwipsPerPixelAt96,
          r.w * scale / kTwipsPerPixelAt96, r.h * scale / kTwipsPerPixelAt96};
}

inline constexpr Rect kWindow{4050, 1530, 1590, 2520};   // on the screen: 270, 102; 106 x 168
inline constexpr Rect kTitleStrip{45, 15, 1500, 270};    // 3, 1; 100 x 18
inline constexpr Rect kCloseBox{75, 45, 165, 165};       // within the strip: 5, 3; 11 x 11
inline constexpr Rect kReadout{135, 480, 1245, 165};     // 9, 32; 83 x 11
// The display window's black frame, in face pixels, inclusive corners.
inline constexpr PixelRect kDisplayFrame{8, 26, 86, 20};  // (8, 26) to (93, 45)
// The corners of the window are rounded by an ellipse this many pixels across at 96 dpi.
inline constexpr int kCornerEllipse = 15;

}  // namespace deskcalc::layout
