/*
 * Builds every picture up front at one scale and hands out key faces by row and state; the
 * pictures live as long as the set.
 */
#include "window/picture_set.h"

#include <cassert>

#include "art/pictures.h"

namespace deskcalc {

PictureSet::PictureSet(int scale)
    : face_(std::make_unique<ScaledPicture>(art::Face(), scale)),
      title_strip_(std::make_unique<ScaledPicture>(art::TitleStrip(), scale)),
      close_up_(std::make_unique<ScaledPicture>(art::CloseUp(), scale)),
      close_down_(std::make_unique<ScaledPicture>(art::CloseDown(), scale)) {
  for (std::size_t row = 0; row < layout::kKeys.size(); ++row) {
    // Each row takes two neighbouring slots, normal then pressed: row 3 fills 6 and 7, the index
    // KeyFace works out.
    key_faces_[2 * row] = std::make_unique<ScaledPicture>(art::KeyFace(row, false), scale);
    key_faces_[2 * row + 1] = std::make_unique<ScaledPicture>(art::KeyFace(row, true), scale);
  }
}

ScaledPicture& PictureSet::KeyFace(std::size_t row, bool pressed) const {
  assert(row < layout::kKeys.size());
  return *key_faces_[2 * row + (pressed ? 1 : 0)];
}

}  // namespace deskcalc
