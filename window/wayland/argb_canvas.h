// Draws the calculator's pictures into a buffer of 0xAARRGGBB pixels: a picture
// with each of its pixels a scale x scale block, filled rectangles, the pixel font,
// and the clearing of all that lies outside the rounded outline. Every pixel drawn
// is opaque; cleared ones are wholly transparent. Clipped to the buffer.
#pragma once

#include <cassert>
#include <cstdint>
#include <vector>

#include "art/pictures.h"
#include "layout/places.h"
#include "layout/round_rect.h"
#include "window/model/readout_layout.h"

namespace deskcalc {

inline constexpr std::uint32_t kOpaqueBlack = 0xff000000;
inline constexpr std::uint32_t kOpaqueWhite = 0xffffffff;

class ArgbCanvas final {
 public:
  // `pixels` holds width x height pixels, rows top to bottom, and outlives the canvas.
  ArgbCanvas(std::uint32_t* pixels, int width, int height) : pixels_(pixels), width_(width), height_(height) {
    assert(pixels != nullptr && width > 0 && height > 0);
  }

  // `picture` enlarged `scale` times with its top-left corner at (x, y), every
  // pixel opaque in its palette colour.
  void Picture(const art::Picture& picture, int x, int y, int scale);
  void Fill(layout::PixelRect rect, std::uint32_t argb);
  // The glyphs as laid out, from (left, top), each font pixel a scale x scale block.
  void Glyphs(const std::vector<PlacedGlyph>& glyphs, int left, int top, int scale, std::uint32_t argb);
  // Row y keeps pixels [x_begin, x_end) of rows[y]; the rest, and every row below
  // the last, becomes transparent.
  void KeepInside(const std::vector<layout::Span>& rows);

 private:
  std::uint32_t* pixels_;
  int width_;
  int height_;
};

}  // namespace deskcalc
