// The calculator's pictures, embedded in the program from pictures.inc in this
// folder (which the art generator draws): tables of integers, read in place with no
// relocation. Data only: nothing here draws or scales.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace deskcalc::art {

// A picture as the program stores it: a palette of a few colours and, row by row,
// each pixel's palette entry in `bits` bits, the first pixel of a row in the high
// bits of its first byte, each row starting on a byte.
struct Picture {
  int width = 0;
  int height = 0;
  int bits = 1;                            // 1 to 8
  const std::uint32_t* palette = nullptr;  // 0xAARRGGBB; alpha 0: what lies behind shows
  int colours = 0;
  const std::uint8_t* pixels = nullptr;

  [[nodiscard]] int RowBytes() const { return (width * bits + 7) / 8; }
  // The palette entry of pixel (x, y).
  [[nodiscard]] int Entry(int x, int y) const {
    const int at = x * bits;
    const std::uint8_t* byte = pixels + static_cast<std::ptrdiff_t>(y) * RowBytes() + at / 8;
    // Two bytes hold any pixel: a pixel of up to 8 bits may start in one and end in the next.
    const unsigned pair = static_cast<unsigned>(byte[0]) << 8 | (at % 8 + bits > 8 ? byte[1] : 0u);
    return static_cast<int>(pair >> (16 - at % 8 - bits) & ((1u << bits) - 1));
  }
  [[nodiscard]] std::uint32_t Argb(int x, int y) const { return palette[Entry(x, y)]; }
};

// The pictures in the order the art generator stores them: these, then the
// normal and the pressed face of each row of layout::kKeys in turn.
enum class StoredName { Face, TitleStrip, CloseUp, CloseDown, MessageFace, Exclamation, OkUp, OkDown, Icon16, Icon32, FirstKeyFace };

Picture Face();        // 106 x 168: the whole calculator at rest
Picture TitleStrip();  // 100 x 18: the part of the face under the title strip
Picture CloseUp();     // 11 x 11, 1 bit: the close box at rest
Picture CloseDown();   // 11 x 11, 1 bit: the close box held
// The faces of row `row` of layout::kKeys: the normal face, or the pressed one.
Picture KeyFace(std::size_t row, bool pressed);
// The divide-by-zero message box: its face at rest (132 x 62, greys), the
// exclamation icon (17 x 15, 1 bit) and the OK button's faces (28 x 14, 1 bit).
Picture MessageFace();
Picture Exclamation();
Picture OkFace(bool pressed);
Picture Icon16();      // 16 x 16, 16 colours
Picture Icon32();      // 32 x 32, 16 colours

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
