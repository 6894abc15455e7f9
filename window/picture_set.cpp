#include "window/picture_set.h"

#include <cassert>

#include <FL/Fl_Pixmap.H>

#include "art/pictures.h"

namespace deskcalc {

namespace {

std::unique_ptr<Fl_Image> Load(art::Xpm xpm, int scale) {
  auto picture = std::make_unique<Fl_Pixmap>(xpm);
  if (scale == 1) return picture;
  // The toolkit's pixmap copy picks the nearest source pixel: whole blocks, no blur.
  return std::unique_ptr<Fl_Image>(picture->copy(picture->w() * scale, picture->h() * scale));
}

}  // namespace

PictureSet::PictureSet(int scale)
    : face_(Load(art::Face(), scale)),
      title_strip_(Load(art::TitleStrip(), scale)),
      close_up_(Load(art::CloseUp(), scale)),
      close_down_(Load(art::CloseDown(), scale)) {
  for (std::size_t row = 0; row < layout::kKeys.size(); ++row) {
    key_faces_[2 * row] = Load(art::KeyFace(row, false), scale);
    key_faces_[2 * row + 1] = Load(art::KeyFace(row, true), scale);
  }
}

Fl_Image& PictureSet::KeyFace(std::size_t row, bool pressed) const {
  assert(row < layout::kKeys.size());
  return *key_faces_[2 * row + (pressed ? 1 : 0)];
}

}  // namespace deskcalc
