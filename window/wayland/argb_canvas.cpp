/*
 * Writes pictures, rectangles and glyphs straight into the caller's pixel buffer, later calls
 * covering earlier ones. Each method clips its own loops to the buffer before writing; glyphs are
 * clipped by going through Fill. KeepInside clears what lies outside the outline, so it has to
 * follow all drawing.
 */
#include "window/wayland/argb_canvas.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "window/model/picture_rows.h"

namespace deskcalc {

void ArgbCanvas::Picture(const art::Picture& picture, int x, int y, int scale) {
  const PictureRows rows(picture);
  const int w = rows.Width() * scale;
  const int left = std::max(0, x);
  const int right = std::min(width_, x + w);
  if (left >= right) return;
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(rows.Width()));
  for (int row = 0; row < rows.Height(); ++row) {
    const int top = y + row * scale;
    // Skips rows wholly above or below the buffer before decoding them; one partly visible is cut
    // by the line loop.
    if (top >= height_ || top + scale <= 0) continue;
    rows.RowArgb(row, argb.data());
    for (int line = std::max(top, 0); line < std::min(top + scale, height_); ++line) {
      std::uint32_t* out = pixels_ + static_cast<std::ptrdiff_t>(line) * width_;
      for (int px = left; px < right; ++px) {
        // Starting at left, never less than x, keeps the index from going negative. With x = -3
        // and scale 2, px 0 reads source column 1. The OR forces full alpha whatever the decoded
        // row holds.
        out[px] = 0xff000000u | argb[static_cast<std::size_t>((px - x) / scale)];
      }
    }
  }
}

void ArgbCanvas::Fill(layout::PixelRect rect, std::uint32_t argb) {
  const int x0 = std::max(0, rect.x);
  const int x1 = std::min(width_, rect.x + rect.w);
  for (int y = std::max(0, rect.y); y < std::min(height_, rect.y + rect.h); ++y) {
    std::uint32_t* row = pixels_ + static_cast<std::ptrdiff_t>(y) * width_;
    for (int x = x0; x < x1; ++x) row[x] = argb;
  }
}

void ArgbCanvas::Glyphs(const std::vector<PlacedGlyph>& glyphs, int left, int top, int scale, std::uint32_t argb) {
  for (const PlacedGlyph& placed : glyphs) {
    for (int row = 0; row < art::kFontHeight; ++row) {
      const std::string_view line = placed.glyph->rows[static_cast<std::size_t>(row)];
      const int cols = std::min(placed.glyph->width, static_cast<int>(line.size()));
      // A glyph cut off on the left shows only its columns inside the box.
      for (int col = std::max(0, -placed.x); col < cols; ++col) {
        if (line[static_cast<std::size_t>(col)] != '#') continue;
        Fill({left + (placed.x + col) * scale, top + row * scale, scale, scale}, argb);
      }
    }
  }
}

void ArgbCanvas::KeepInside(const std::vector<layout::Span>& rows) {
  for (int y = 0; y < height_; ++y) {
    std::uint32_t* row = pixels_ + static_cast<std::ptrdiff_t>(y) * width_;
    // A row without a span gets an empty one, so all its pixels are cleared.
    const layout::Span keep = static_cast<std::size_t>(y) < rows.size() ? rows[static_cast<std::size_t>(y)]
                                                                         : layout::Span{0, 0};
    for (int x = 0; x < width_; ++x) {
      if (x < keep.x_begin || x >= keep.x_end) row[x] = 0;
    }
  }
}

}  // namespace deskcalc
