#include "tests/x11/readout_match.h"

#include <stdexcept>
#include <vector>

#include "art/pictures.h"

namespace deskcalc::x11test {
namespace {

// The caption's ink: rows of kFontHeight booleans, glyphs placed by their advances.
struct Ink {
  int width = 0;  // from the first glyph's left edge to the last glyph's last ink column
  std::vector<std::vector<bool>> rows;
};

Ink Render(std::string_view caption) {
  std::vector<const art::Glyph*> glyphs;
  int width = 0;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    const art::Glyph* glyph = art::FindGlyph(caption[i]);
    if (glyph == nullptr) throw std::invalid_argument("the font has no glyph for '" + std::string(1, caption[i]) + "'");
    glyphs.push_back(glyph);
    width += i + 1 < caption.size() ? glyph->advance : glyph->width;
  }
  Ink ink{width, std::vector<std::vector<bool>>(art::kFontHeight, std::vector<bool>(static_cast<std::size_t>(width)))};
  int left = 0;
  for (const art::Glyph* glyph : glyphs) {
    for (int row = 0; row < art::kFontHeight; ++row) {
      const auto& text = glyph->rows[static_cast<std::size_t>(row)];
      for (int column = 0; column < glyph->width && column < static_cast<int>(text.size()); ++column) {
        if (text[static_cast<std::size_t>(column)] == '#') {
          ink.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(left + column)] = true;
        }
      }
    }
    left += glyph->advance;
  }
  return ink;
}

// Whether the box shows `ink` enlarged `scale` times with its top row at `top` and
// its right end at `right` (both in screen pixels).
bool ShowsAt(const Image& box, const Ink& ink, int scale, int top, int right) {
  const int left = right - ink.width * scale;
  for (int y = 0; y < box.height; ++y) {
    for (int x = 0; x < box.width; ++x) {
      // Floor division: pixels left of or above the text have negative places.
      const int row = y < top ? -1 : (y - top) / scale;
      const int column = x < left ? -1 : (x - left) / scale;
      const bool inked = row >= 0 && row < art::kFontHeight && column >= 0 && column < ink.width &&
                         ink.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
      if (IsDark(box.At(x, y)) != inked) return false;
    }
  }
  return true;
}

}  // namespace

bool ShowsCaption(const Image& box, std::string_view caption, int scale) {
  const Ink ink = Render(caption);
  for (int top = 0; top + art::kFontHeight * scale <= box.height; ++top) {
    for (int margin = 0; margin <= kMaxRightMargin * scale; ++margin) {
      if (ShowsAt(box, ink, scale, top, box.width - margin)) return true;
    }
  }
  return false;
}

std::string CaptionArt(std::string_view caption) {
  const Ink ink = Render(caption);
  std::string art;
  for (const auto& row : ink.rows) {
    for (bool inked : row) art += inked ? '#' : '.';
    art += '\n';
  }
  return art;
}

}  // namespace deskcalc::x11test
