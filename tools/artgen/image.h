// A picture being drawn: a grid of 8-bit values (grey levels, or colour indices)
// with a few plotting helpers. Knows nothing of file formats.
#pragma once

#include <cassert>
#include <cstdint>
#include <vector>

namespace deskcalc::artgen {

class Image final {
 public:
  Image(int w, int h, std::uint8_t fill) : w_(w), h_(h), px_(static_cast<std::size_t>(w * h), fill) {
    assert(w > 0 && h > 0);
  }

  int Width() const { return w_; }
  int Height() const { return h_; }

  std::uint8_t At(int x, int y) const { return px_[Index(x, y)]; }
  void Set(int x, int y, std::uint8_t v) { px_[Index(x, y)] = v; }

  // Fills the rectangle of w x h pixels whose top-left corner is (x, y).
  void Fill(int x, int y, int w, int h, std::uint8_t v);
  // Draws the one-pixel outline of the rectangle of w x h pixels at (x, y).
  void Frame(int x, int y, int w, int h, std::uint8_t v);
  // The w x h pixels at (x, y), as a picture of their own.
  Image Crop(int x, int y, int w, int h) const;
  // Each pixel as a block of s x s.
  Image Scaled(int s) const;

  bool operator==(const Image&) const = default;

 private:
  std::size_t Index(int x, int y) const {
    assert(x >= 0 && x < w_ && y >= 0 && y < h_);
    return static_cast<std::size_t>(y * w_ + x);
  }

  int w_ = 0;
  int h_ = 0;
  std::vector<std::uint8_t> px_;
};

}  // namespace deskcalc::artgen
