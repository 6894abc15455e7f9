// Where everything lies in the divide-by-zero message box, in twips like the
// calculator's own places (15 to a pixel at 96 dpi). Plain data: no toolkit.
#pragma once

#include "layout/places.h"

namespace deskcalc::layout {

// The box's own area, inside whatever frame the window manager puts round it.
inline constexpr Rect kMessageBox{0, 0, 1980, 930};  // 132 x 62
// The white panel holding the icon and the text, its black frame in box pixels,
// inclusive corners: (6, 6) to (125, 32).
inline constexpr PixelRect kMessagePanel{6, 6, 120, 27};
inline constexpr Rect kMessageIcon{180, 180, 255, 225};  // 12, 12; 17 x 15
// The top-left corner of the text's first glyph; the text runs to the right.
inline constexpr Rect kMessageText{525, 240, 1320, 105};  // 35, 16; 88 x 7
// The OK button's faces, outlined and shadowed as the keys are.
inline constexpr Rect kMessageOk{780, 600, 420, 210};  // 52, 40; 28 x 14
// Where its label's first glyph stands on the faces, in face pixels.
inline constexpr int kOkLabelX = 9;
inline constexpr int kOkLabelY = 4;

}  // namespace deskcalc::layout
