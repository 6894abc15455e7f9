#include "window/model/readout_layout.h"

#include <algorithm>

namespace deskcalc {

std::vector<PlacedGlyph> LayOutCaption(std::string_view caption, int box_width) {
  std::vector<PlacedGlyph> placed;
  placed.reserve(caption.size());
  int right = box_width - art::kReadoutRightPad;  // where the glyph being placed ends
  const art::Glyph* next = nullptr;
  for (auto it = caption.rbegin(); it != caption.rend() && right > 0; ++it) {
    const art::Glyph* glyph = art::FindGlyph(*it);
    if (glyph == nullptr) continue;
    // The last glyph ends at its ink; every other one at its advance.
    const int extent = next == nullptr ? glyph->width : glyph->advance;
    const int x = right - extent;
    if (x + glyph->width > 0) placed.push_back({glyph, x});
    right = x;
    next = glyph;
  }
  std::reverse(placed.begin(), placed.end());
  return placed;
}

}  // namespace deskcalc
