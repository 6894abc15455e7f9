#include "art/pictures.h"

#include <array>
#include <cassert>

#include "window/layout.h"

// Each XPM file is C source: a static array named after the file.
#include "close_down.xpm"
#include "close_up.xpm"
#include "face.xpm"
#include "icon16.xpm"
#include "icon32.xpm"
#include "keys/add_down.xpm"
#include "keys/add_up.xpm"
#include "keys/clear_down.xpm"
#include "keys/clear_up.xpm"
#include "keys/digit0_down.xpm"
#include "keys/digit0_up.xpm"
#include "keys/digit1_down.xpm"
#include "keys/digit1_up.xpm"
#include "keys/digit2_down.xpm"
#include "keys/digit2_up.xpm"
#include "keys/digit3_down.xpm"
#include "keys/digit3_up.xpm"
#include "keys/digit4_down.xpm"
#include "keys/digit4_up.xpm"
#include "keys/digit5_down.xpm"
#include "keys/digit5_up.xpm"
#include "keys/digit6_down.xpm"
#include "keys/digit6_up.xpm"
#include "keys/digit7_down.xpm"
#include "keys/digit7_up.xpm"
#include "keys/digit8_down.xpm"
#include "keys/digit8_up.xpm"
#include "keys/digit9_down.xpm"
#include "keys/digit9_up.xpm"
#include "keys/divide_down.xpm"
#include "keys/divide_up.xpm"
#include "keys/equals_down.xpm"
#include "keys/equals_tall_down.xpm"
#include "keys/equals_tall_up.xpm"
#include "keys/equals_up.xpm"
#include "keys/multiply_down.xpm"
#include "keys/multiply_up.xpm"
#include "keys/point_down.xpm"
#include "keys/point_up.xpm"
#include "keys/subtract_down.xpm"
#include "keys/subtract_up.xpm"
#include "title_strip.xpm"

namespace deskcalc::art {

namespace {

struct KeyFaces {
  Xpm normal = nullptr;
  Xpm pressed = nullptr;
};

// In the order of the rows of layout::kKeys.
constexpr std::array<KeyFaces, 18> kKeyFaces{{
    {key_clear_up_xpm, key_clear_down_xpm},
    {key_equals_up_xpm, key_equals_down_xpm},
    {key_divide_up_xpm, key_divide_down_xpm},
    {key_multiply_up_xpm, key_multiply_down_xpm},
    {key_digit7_up_xpm, key_digit7_down_xpm},
    {key_digit8_up_xpm, key_digit8_down_xpm},
    {key_digit9_up_xpm, key_digit9_down_xpm},
    {key_subtract_up_xpm, key_subtract_down_xpm},
    {key_digit4_up_xpm, key_digit4_down_xpm},
    {key_digit5_up_xpm, key_digit5_down_xpm},
    {key_digit6_up_xpm, key_digit6_down_xpm},
    {key_add_up_xpm, key_add_down_xpm},
    {key_digit1_up_xpm, key_digit1_down_xpm},
    {key_digit2_up_xpm, key_digit2_down_xpm},
    {key_digit3_up_xpm, key_digit3_down_xpm},
    {key_equals_tall_up_xpm, key_equals_tall_down_xpm},
    {key_digit0_up_xpm, key_digit0_down_xpm},
    {key_point_up_xpm, key_point_down_xpm},
}};
static_assert(kKeyFaces.size() == layout::kKeys.size());

}  // namespace

Xpm Face() { return face_xpm; }
Xpm TitleStrip() { return title_strip_xpm; }
Xpm CloseUp() { return close_up_xpm; }
Xpm CloseDown() { return close_down_xpm; }

Xpm KeyFace(std::size_t row, bool pressed) {
  assert(row < kKeyFaces.size());
  return pressed ? kKeyFaces[row].pressed : kKeyFaces[row].normal;
}

Xpm Icon16() { return icon16_xpm; }
Xpm Icon32() { return icon32_xpm; }

}  // namespace deskcalc::art
