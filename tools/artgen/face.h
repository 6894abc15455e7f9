// Drawing the calculator's face picture (106 x 168, greys) and the pictures cut
// from it: the title strip and the normal and pressed key faces.
#pragma once

#include "image.h"
#include "layout/key_table.h"

namespace deskcalc::artgen {

Image DrawFace();

// The face under the title strip.
Image DrawTitleStrip(const Image& face);

// The normal face of `key`, black and white only, cut from the face; or its
// exact inverse, the pressed face.
Image DrawKeyFace(const Image& face, const layout::KeySpec& key, bool pressed);

}  // namespace deskcalc::artgen
