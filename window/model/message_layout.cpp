/*
 * Lays a message out as one row of glyphs from x 0, measures it, and hit-tests the OK button.
 */
#include "window/model/message_layout.h"

namespace deskcalc {

std::vector<PlacedGlyph> LayOutMessage(std::string_view text) {
  std::vector<PlacedGlyph> placed;
  int x = 0;
  for (const char ch : text) {
    const art::Glyph* glyph = art::FindGlyph(ch);
    // A character with no glyph is dropped and takes no room.
    if (glyph == nullptr) continue;
    placed.push_back({glyph, x});
    x += glyph->advance;
  }
  return placed;
}

int MessageWidth(const std::vector<PlacedGlyph>& glyphs) {
  // The last glyph counts by its width, not its advance.
  return glyphs.empty() ? 0 : glyphs.back().x + glyphs.back().glyph->width;
}

bool OnOkButton(int x, int y, int scale) {
  const layout::PixelRect ok = layout::ToPixels(layout::kMessageOk, scale);
  // Right and bottom edges lie outside: x 10 with w 20 takes 10 to 29.
  return x >= ok.x && x < ok.x + ok.w && y >= ok.y && y < ok.y + ok.h;
}

}  // namespace deskcalc
