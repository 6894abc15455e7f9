#include "window/readout.h"

#include <algorithm>
#include <cstddef>

#include <FL/fl_draw.H>

#include "art/pictures.h"
#include "window/readout_layout.h"

namespace deskcalc {

Readout::Readout(layout::PixelRect place, int scale, const Calculator& calculator)
    : Fl_Widget(place.x, place.y, place.w, place.h), scale_(scale), calculator_(calculator) {}

void Readout::Place(layout::PixelRect place, int scale) {
  scale_ = scale;
  resize(place.x, place.y, place.w, place.h);
}

void Readout::draw() {
  // The system's window colour behind, its window-text colour for the glyphs.
  fl_color(FL_WHITE);
  fl_rectf(x(), y(), w(), h());
  fl_color(FL_BLACK);
  const int box_w = w() / scale_;
  const int top = art::kReadoutTopPad;
  // Each run of ink along a glyph's row is one rectangle; a glyph cut off at the
  // box's left edge loses the columns left of it.
  for (const PlacedGlyph& placed : LayOutCaption(calculator_.Caption(), box_w)) {
    for (int row = 0; row < art::kFontHeight; ++row) {
      const std::string_view ink = placed.glyph->rows[static_cast<std::size_t>(row)];
      const int cols = std::min(placed.glyph->width, static_cast<int>(ink.size()));
      for (int col = std::max(0, -placed.x); col < cols;) {
        if (ink[static_cast<std::size_t>(col)] != '#') {
          ++col;
          continue;
        }
        const int start = col;
        while (col < cols && ink[static_cast<std::size_t>(col)] == '#') ++col;
        fl_rectf(x() + (placed.x + start) * scale_, y() + (top + row) * scale_, (col - start) * scale_, scale_);
      }
    }
  }
}

}  // namespace deskcalc
