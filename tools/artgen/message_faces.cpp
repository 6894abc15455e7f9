/*
 * Draws the message box's pictures with the calculator's own stipple and key drawing, so a change
 * to BodyStippleAt, DrawKeyBlank or CutKeyFace shows up here too. The OK faces are cut from the
 * finished box, label included.
 */
#include "message_faces.h"

#include <cassert>
#include <string_view>

#include "face.h"
#include "greys.h"
#include "pattern.h"
#include "readout_glyphs.h"
#include "layout/message_places.h"

namespace deskcalc::artgen {

namespace {

constexpr std::string_view kOkLabel = "OK";

void DrawOkButton(Image& face) {
  const layout::PixelRect p = layout::ToPixels(layout::kMessageOk);
  DrawKeyBlank(face, p);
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
    // The coordinates are the box's own, so the stipple starts afresh at its top-left corner.
    for (int x = 0; x < box.w; ++x) face.Set(x, y, BodyStippleAt(x, y));
  }
  // The edge and the panel overwrite stipple already laid down, so they have to follow the loop.
  face.Frame(0, 0, box.w, box.h, kBlack);
  const layout::PixelRect panel = layout::kMessagePanel;
  face.Fill(panel.x, panel.y, panel.w, panel.h, kWhite);
  face.Frame(panel.x, panel.y, panel.w, panel.h, kBlack);
  DrawOkButton(face);
  return face;
}

Image DrawExclamation() {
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
  // The drawing is 17 x 15, and the icon's place in the layout must have that same size; change
  // both together.
  assert(mark.Width() == place.w && mark.Height() == place.h);
  Image icon(place.w, place.h, kWhite);
  Stamp(icon, mark, 0, 0, kBlack);
  return icon;
}

Image DrawOkFace(const Image& message_face, bool pressed) {
  // The cut takes just the button's inside, so the outline and shadow around it stay out of the
  // inverse.
  return CutKeyFace(message_face, layout::ToPixels(layout::kMessageOk), pressed);
}

}  // namespace deskcalc::artgen
