/*
 * Fills, outlines, copies and enlarges pixel grids, writing each pixel through Set, so a rectangle
 * reaching past the picture is not clipped but trips the assert in Index.
 */
#include "image.h"

namespace deskcalc::artgen {

void Image::Fill(int x, int y, int w, int h, std::uint8_t v) {
  for (int row = y; row < y + h; ++row) {
    for (int col = x; col < x + w; ++col) Set(col, row, v);
  }
}

void Image::Frame(int x, int y, int w, int h, std::uint8_t v) {
  Fill(x, y, w, 1, v);
  Fill(x, y + h - 1, w, 1, v);
  Fill(x, y, 1, h, v);
  Fill(x + w - 1, y, 1, h, v);
}

Image Image::Crop(int x, int y, int w, int h) const {
  Image out(w, h, 0);
  for (int row = 0; row < h; ++row) {
    for (int col = 0; col < w; ++col) out.Set(col, row, At(x + col, y + row));
  }
  return out;
}

// Integer division repeats each source pixel: with s = 4, columns 4 to 7 read source column 1.
Image Image::Scaled(int s) const {
  assert(s >= 1);
  Image out(w_ * s, h_ * s, 0);
  for (int row = 0; row < out.Height(); ++row) {
    for (int col = 0; col < out.Width(); ++col) out.Set(col, row, At(col / s, row / s));
  }
  return out;
}

}  // namespace deskcalc::artgen
