// The calculator's pictures from the embedded art, ready to draw at the display's
// scale: each source pixel a square block, no smoothing; the face and the title
// strip transparent outside the window's rounded outline where the visual has alpha.
#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include "layout/key_table.h"
#include "window/x11/scaled_picture.h"

namespace deskcalc {

class XConnection;

class PictureSet final {
 public:
  // The connection must outlive the pictures.
  PictureSet(const XConnection& x, int scale);

  [[nodiscard]] ScaledPicture& Face() const { return *face_; }
  [[nodiscard]] ScaledPicture& TitleStrip() const { return *title_strip_; }
  [[nodiscard]] ScaledPicture& CloseUp() const { return *close_up_; }
  [[nodiscard]] ScaledPicture& CloseDown() const { return *close_down_; }
  // The normal or pressed face of row `row` of layout::kKeys.
  [[nodiscard]] ScaledPicture& KeyFace(std::size_t row, bool pressed) const;

 private:
  std::unique_ptr<ScaledPicture> face_;
  std::unique_ptr<ScaledPicture> title_strip_;
  std::unique_ptr<ScaledPicture> close_up_;
  std::unique_ptr<ScaledPicture> close_down_;
  std::array<std::unique_ptr<ScaledPicture>, 2 * layout::kKeys.size()> key_faces_;
};

}  // namespace deskcalc
