// Drawing the divide-by-zero message box's pictures: its face (greys), the
// exclamation icon and the OK button's normal and pressed faces (1 bit).
// The message's text is not in them: the box sets it in the font at run time.
#pragma once

#include "image.h"

namespace deskcalc::artgen {

// The box at rest: the calculator's body stipple inside a black edge, a white
// panel framed in black where the icon and text go, and the OK button outlined
// and shadowed like a key.
Image DrawMessageFace();

// A black triangle outline around a black exclamation mark, on white.
Image DrawExclamation();

// The OK button's normal face, cut from the box's face, or its exact inverse.
Image DrawOkFace(const Image& message_face, bool pressed);

}  // namespace deskcalc::artgen
