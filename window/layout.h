// Where everything lies in the calculator's window, in twips (1/1440 inch), and
// the keypad's one table. Plain data: no toolkit, no drawing. The keypad, the
// art generator and the tests all read the same table.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/key.h"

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

// The key families, each with its own press and release handling.
enum class KeyGroup {
  Num,      // digit keys, index = the digit
  Op,       // operator keys: 0 "/", 1 "+", 2 "X", 3 "-", 4 tall "="
  Decimal,  // the point key
  Cancel,   // the clear key
  Equals,   // the top-row "="
};

struct KeySpec {
  KeyGroup group = KeyGroup::Num;
  int index = 0;              // the member index within its group
  Key key = Key::Digit0;      // what its release does
  char glyph = ' ';           // the glyph drawn on the key ('*' for multiply)
  Rect place;                 // its faces' place and size, twips
  bool pressed_shown_at_start = false;  // pressed face shown but covered, or hidden
};

// Plain keys are 240 x 210 twips (16 x 14 pixels); columns and rows are 330 twips apart.
inline constexpr std::array<KeySpec, 18> kKeys{{
    {KeyGroup::Cancel, 0, Key::Clear, 'C', {150, 780, 240, 210}, true},
    {KeyGroup::Equals, 0, Key::Equals, '=', {480, 780, 240, 210}, true},
    {KeyGroup::Op, 0, Key::Divide, '/', {810, 780, 240, 210}, true},
    {KeyGroup::Op, 2, Key::Multiply, '*', {1140, 780, 240, 210}, true},
    {KeyGroup::Num, 7, Key::Digit7, '7', {150, 1110, 240, 210}, false},
    {KeyGroup::Num, 8, Key::Digit8, '8', {480, 1110, 240, 210}, false},
    {KeyGroup::Num, 9, Key::Digit9, '9', {810, 1110, 240, 210}, false},
    {KeyGroup::Op, 3, Key::Subtract, '-', {1140, 1110, 240, 210}, true},
    {KeyGroup::Num, 4, Key::Digit4, '4', {150, 1440, 240, 210}, false},
    {KeyGroup::Num, 5, Key::Digit5, '5', {480, 1440, 240, 210}, false},
    {KeyGroup::Num, 6, Key::Digit6, '6', {810, 1440, 240, 210}, false},
    {KeyGroup::Op, 1, Key::Add, '+', {1140, 1440, 240, 210}, true},
    {KeyGroup::Num, 1, Key::Digit1, '1', {150, 1770, 240, 210}, false},
    {KeyGroup::Num, 2, Key::Digit2, '2', {480, 1770, 240, 210}, false},
    {KeyGroup::Num, 3, Key::Digit3, '3', {810, 1770, 240, 210}, false},
    {KeyGroup::Op, 4, Key::Equals, '=', {1140, 1770, 240, 540}, true},
    {KeyGroup::Num, 0, Key::Digit0, '0', {150, 2100, 570, 210}, false},
    {KeyGroup::Decimal, 0, Key::Point, '.', {810, 2100, 240, 210}, false},
}};

// The table's row of a group's member, or kKeys.size() when the group has no such member.
constexpr std::size_t RowOf(KeyGroup group, int index) {
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    if (kKeys[i].group == group && kKeys[i].index == index) return i;
  }
  return kKeys.size();
}

}  // namespace deskcalc::layout
