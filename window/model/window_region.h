// The window's rounded region at a whole display scale, as rows of pixel spans.
// Its size is worked from twips per pixel; its corners are those of the outline
// drawn on the face, each face pixel an s x s block, so that at every scale the
// cut edge and the drawn edge agree pixel for pixel. Geometry only.
#pragma once

#include <vector>

#include "layout/round_rect.h"

namespace deskcalc {

// At scale 1 (15 twips per pixel) the round rectangle from (0, 0) to (107, 169)
// with a 15 x 15 corner ellipse, which covers the 106 x 168 window exactly.
std::vector<layout::Span> WindowRegion(int scale);

}  // namespace deskcalc
