// The calculator's pictures, embedded in the program from the image files in this
// folder (which the art generator draws). Data only: nothing here draws or decodes.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace deskcalc::art {

// XPM data, as the toolkit's pixmap reader takes it.
using Xpm = const char* const*;

Xpm Face();        // 106 x 168: the whole calculator at rest
Xpm TitleStrip();  // 100 x 18: the part of the face under the title strip
Xpm CloseUp();     // 11 x 11, 1 bit: the close box at rest
Xpm CloseDown();   // 11 x 11, 1 bit: the close box held
// The faces of row `row` of layout::kKeys: the normal face, or the pressed one.
Xpm KeyFace(std::size_t row, bool pressed);
// The divide-by-zero message box: its face at rest (132 x 62, greys), the
// exclamation icon (17 x 15, 1 bit) and the OK button's faces (28 x 14, 1 bit).
Xpm MessageFace();
Xpm Exclamation();
Xpm OkFace(bool pressed);
Xpm Icon16();      // 16 x 16, 16 colours
Xpm Icon32();      // 32 x 32, 16 colours

// The calculator's pixel font: one glyph for each character a caption can hold
// ("0" to "9", ".", "-", "+", "E") and for each letter of the divide-by-zero
// message and its OK button, the space among them.
inline constexpr int kFontHeight = 7;  // rows of every glyph
struct Glyph {
  char ch = ' ';
  int width = 0;    // columns of ink in each row
  int advance = 0;  // columns from this glyph's left edge to the next one's
  std::array<std::string_view, kFontHeight> rows{};  // '#' ink, '.' paper, top row first
};
// How the readout sets a caption in its box: right-aligned, with this many blank
// columns after the last glyph, the glyphs' top row this many rows down. The
// face draws the start-up "0." at that place.
inline constexpr int kReadoutRightPad = 1;
inline constexpr int kReadoutTopPad = 2;
// The caption the face shows in its readout, set as the readout sets it.
inline constexpr std::string_view kFaceCaption = "0.";
// The glyph for `ch`, or nullptr for a character the font lacks.
const Glyph* FindGlyph(char ch);

}  // namespace deskcalc::art
