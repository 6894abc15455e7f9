/*
 * Paints the message box in layers, each covering part of the one before: stipple, edge, panel,
 * then the OK button with its label. The button's two faces are cut out of that finished picture,
 * so the box has to be drawn first. The exclamation icon is drawn on its own and needs no face.
 */
#include "message_box.h"

#include <cassert>
#include <string_view>

#include "greys.h"
#include "pattern.h"
#include "readout_glyphs.h"
#include "layout/message_places.h"

namespace deskcalc::artgen {

namespace {

constexpr std::string_view kOkLabel = "OK";

// The body's stipple, as on the calculator: mid and light grey on even rows,
// light and dark grey on odd rows.
std::uint8_t StippleAt(int x, int y) {
  if (y % 2 == 0) return x % 2 == 0 ? kMidGrey : kLightGrey;
  return x % 2 == 0 ? kLightGrey : kDarkGrey;
}

// The order matters, as the white goes on last and hides the middle of the black block. For a
// button 10 wide, the block ends at p.x + 12 and the outline at p.x + 10, which leaves columns 11
// and 12 as shadow.
void DrawOkButton(Image& face) {
  const layout::PixelRect p = layout::ToPixels(layout::kMessageOk);
  face.Fill(p.x + 1, p.y + 1, p.w + 2, p.h + 2, kBlack);
  face.Frame(p.x - 1, p.y - 1, p.w + 2, p.h + 2, kBlack);
  face.Fill(p.x, p.y, p.w, p.h, kWhite);
  int x = p.x + layout::kOkLabelX;
  for (const char c : kOkLabel) {
    Stamp(face, ReadoutGlyph(c).pattern, x, p.y + layout::kOkLabelY, kBlack);
    x += ReadoutGlyph(c).advance;
  }
}

}  // namespace

Image DrawMessageFace() {
  const layout::PixelRect box = layout::ToPixels(layout::kMessageBox);
  Image face(box.w, box.h, kWhite);
  for (int y = 0; y < box.h; ++y) {
    for (int x = 0; x < box.w; ++x) face.Set(x, y, StippleAt(x, y));
  }
  face.Frame(0, 0, box.w, box.h, kBlack);
  const layout::PixelRect panel = layout::kMessagePanel;
  face.Fill(panel.x, panel.y, panel.w, panel.h, kWhite);
  face.Frame(panel.x, panel.y, panel.w, panel.h, kBlack);
  DrawOkButton(face);
  return face;
}

Image ExclamationIcon() {
  const Pattern mark{
      "........#........",
      ".......#.#.......",
      ".......#.#.......",
      "......#...#......",
      "......#...#......",
      ".....#..#..#.....",
      ".....#..#..#.....",
      "....#...#...#....",
      "....#...#...#....",
      "...#....#....#...",
      "...#.........#...",
      "..#.....#.....#..",
      "..#...........#..",
      ".#.............#.",
      "#################",
  };
  const layout::PixelRect place = layout::ToPixels(layout::kMessageIcon);
  assert(mark.w() == place.w && mark.h() == place.h);
  Image icon(place.w, place.h, kWhite);
  Stamp(icon, mark, 0, 0, kBlack);
  return icon;
}

Image OkFace(const Image& message_face, bool pressed) {
  const layout::PixelRect p = layout::ToPixels(layout::kMessageOk);
  Image out = message_face.Crop(p.x, p.y, p.w, p.h);
  for (int y = 0; y < out.h(); ++y) {
    for (int x = 0; x < out.w(); ++x) {
      assert(out.At(x, y) == kBlack || out.At(x, y) == kWhite);
      // Swapping the two levels is an exact inverse only while the cut holds nothing but black and
      // white.
      if (pressed) out.Set(x, y, out.At(x, y) == kBlack ? kWhite : kBlack);
    }
  }
  return out;
}

}  // namespace deskcalc::artgen
