// Drawing the calculator's face picture (106 x 168, greys) and the pictures cut
// from it: the title strip and the normal and pressed key faces; and the body's
// stipple and the keys' outline, which the message box is drawn with too.
#pragma once

#include <cstdint>

#include "image.h"
#include "layout/key_table.h"
#include "layout/places.h"

namespace deskcalc::artgen {

Image DrawFace();

// The face under the title strip.
Image DrawTitleStrip(const Image& face);

// The normal face of `key`, black and white only, cut from the face; or its
// exact inverse, the pressed face.
Image DrawKeyFace(const Image& face, const layout::KeySpec& key, bool pressed);

// The body's stipple grey at (x, y), repeated from the picture's top-left corner.
std::uint8_t BodyStippleAt(int x, int y);
// A blank key at `place`, in face pixels: white, a black outline just outside it
// and a black shadow two pixels wide to its right and below the outline.
void DrawKeyBlank(Image& face, const layout::PixelRect& place);
// The face's pixels at `place`, black and white only; or their exact inverse.
Image CutKeyFace(const Image& face, const layout::PixelRect& place, bool pressed);

}  // namespace deskcalc::artgen
