#include "window/readout.h"

#include <cstddef>

#include <FL/fl_draw.H>

#include "art/pictures.h"
#include "window/readout_layout.h"

namespace deskcalc {

Readout::Readout(layout::PixelRect place, int scale, const Calculator& calculator)
    : Fl_Widget(place.x, place.y, place.w, place.h), scale_(scale), calculator_(calculator) {}

void Readout::draw() {
  // The system's window colour behind, its window-text colour for the glyphs.
  fl_color(FL_WHITE);
  fl_rectf(x(), y(), w(), h());
  fl_push_clip(x(), y(), w(), h());
  fl_color(FL_BLACK);
  const int box_w = w() / scale_;
  const int top = art::kReadoutTopPad;
  for (const PlacedGlyph& placed : LayOutCaption(calculator_.Caption(), box_w)) {
    for (int row = 0; row < art::kFontHeight; ++row) {
      const std::string_view ink = placed.glyph->rows[static_cast<std::size_t>(row)];
      for (int col = 0; col < placed.glyph->width && col < static_cast<int>(ink.size()); ++col) {
        if (ink[static_cast<std::size_t>(col)] != '#') continue;
        fl_rectf(x() + (placed.x + col) * scale_, y() + (top + row) * scale_, scale_, scale_);
      }
    }
  }
  fl_pop_clip();
}

}  // namespace deskcalc
