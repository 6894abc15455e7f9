// The calculator's pictures read once from the embedded art and made ready to
// draw at the display's scale: each source pixel a square block, no smoothing.
#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include <FL/Fl_Image.H>

#include "layout/key_table.h"

namespace deskcalc {

class PictureSet final {
 public:
  explicit PictureSet(int scale);

  [[nodiscard]] Fl_Image& Face() const { return *face_; }
  [[nodiscard]] Fl_Image& TitleStrip() const { return *title_strip_; }
  [[nodiscard]] Fl_Image& CloseUp() const { return *close_up_; }
  [[nodiscard]] Fl_Image& CloseDown() const { return *close_down_; }
  // The normal or pressed face of row `row` of layout::kKeys.
  [[nodiscard]] Fl_Image& KeyFace(std::size_t row, bool pressed) const;

 private:
  std::unique_ptr<Fl_Image> face_;
  std::unique_ptr<Fl_Image> title_strip_;
  std::unique_ptr<Fl_Image> close_up_;
  std::unique_ptr<Fl_Image> close_down_;
  std::array<std::unique_ptr<Fl_Image>, 2 * layout::kKeys.size()> key_faces_;
};

}  // namespace deskcalc
