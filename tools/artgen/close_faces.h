// The close box's two 1-bit faces (11 x 11, black 0 and white 255).
#pragma once

#include "image.h"

namespace deskcalc::artgen {

Image DrawCloseUp();    // a white square outline around a black inside
Image DrawCloseDown();  // a white starburst on black, no outline

}  // namespace deskcalc::artgen
