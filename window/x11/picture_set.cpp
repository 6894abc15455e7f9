/*
 * Makes the calculator's pictures at one scale. The face and the title strip also get the window's
 * outline and their own place in it, so that its rows line up with theirs. Key faces lie in pairs,
 * which the constructor fills and KeyFace indexes alike.
 */
#include "window/x11/picture_set.h"

#include <cassert>

#include "art/pictures.h"
#include "layout/places.h"
#include "window/model/window_region.h"

namespace deskcalc {

PictureSet::PictureSet(const XConnection& x, int scale)
    : face_(std::make_unique<ScaledPicture>(x, art::Face(), scale, WindowRegion(scale), 0, 0)),
      title_strip_(std::make_unique<ScaledPicture>(x, art::TitleStrip(), scale, WindowRegion(scale),
                                                   layout::ToPixels(layout::kTitleStrip, scale).x,
                                                   layout::ToPixels(layout::kTitleStrip, scale).y)),
      close_up_(std::make_unique<ScaledPicture>(x, art::CloseUp(), scale)),
      close_down_(std::make_unique<ScaledPicture>(x, art::CloseDown(), scale)) {
  for (std::size_t row = 0; row < layout::kKeys.size(); ++row) {
    // Row 3, for one, has its normal face at 6 and its pressed one at 7.
    key_faces_[2 * row] = std::make_unique<ScaledPicture>(x, art::KeyFace(row, false), scale);
    key_faces_[2 * row + 1] = std::make_unique<ScaledPicture>(x, art::KeyFace(row, true), scale);
  }
}

ScaledPicture& PictureSet::KeyFace(std::size_t row, bool pressed) const {
  assert(row < layout::kKeys.size());
  return *key_faces_[2 * row + (pressed ? 1 : 0)];
}

}  // namespace deskcalc
