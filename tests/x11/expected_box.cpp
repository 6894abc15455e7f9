/*
 * Composes the box at scale 1 on the message face, pasting the icon and the OK button and then
 * setting the text glyph by glyph. Enlarging comes last, so all places before it are in unscaled
 * pixels.
 */
#include "tests/x11/expected_box.h"

#include <stdexcept>
#include <string>

#include "art/pictures.h"
#include "engine/divide_by_zero_alert.h"
#include "layout/message_places.h"
#include "tests/x11/picture_image.h"

namespace deskcalc::x11test {

namespace {

// Nothing is clipped: the picture must lie wholly within `onto`.
void Paste(Image& onto, const Image& picture, int x0, int y0) {
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      onto.pixels[static_cast<std::size_t>((y0 + y) * onto.width + x0 + x)] = picture.At(x, y);
    }
  }
}

}  // namespace

Image ExpectedBox(int scale, bool ok_pressed) {
  Image box = FromPicture(art::MessageFace());
  const auto icon = layout::ToPixels(layout::kMessageIcon);
  Paste(box, FromPicture(art::Exclamation()), icon.x, icon.y);
  const auto ok = layout::ToPixels(layout::kMessageOk);
  Paste(box, FromPicture(art::OkFace(ok_pressed)), ok.x, ok.y);
  const auto text = layout::ToPixels(layout::kMessageText);
  int x = text.x;
  for (const char ch : kDivideByZeroText) {
    const art::Glyph* glyph = art::FindGlyph(ch);
    if (glyph == nullptr) {
      throw std::invalid_argument(std::string("the font has no '") + ch + "'");
    }
    for (int row = 0; row < art::kFontHeight; ++row) {
      for (int col = 0; col < glyph->width; ++col) {
        // Only '#' cells turn black; elsewhere the face shows through.
        if (glyph->rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] == '#') {
          box.pixels[static_cast<std::size_t>((text.y + row) * box.width + x + col)] = 0x000000;
        }
      }
    }
    // The next letter starts by the advance, which is kept apart from the drawn width.
    x += glyph->advance;
  }
  return Enlarged(box, scale);
}

}  // namespace deskcalc::x11test
