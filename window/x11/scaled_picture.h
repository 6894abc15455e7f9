// One of the calculator's pictures as the X server keeps it: made at the display's
// scale on its first drawing (or sooner, when asked), each picture pixel a square
// block, and then copied onto a window whole, with no mask. Where the visual has an alpha channel, the
// pixels outside an outline it is given are transparent. The program keeps no copy
// of its pixels.
#pragma once

#include <vector>

#include "art/pictures.h"
#include "layout/round_rect.h"
#include "window/x11/x_types.h"

namespace deskcalc {

class XConnection;

class ScaledPicture final {
 public:
  // Reads only the picture's size: nothing is decoded before the first drawing.
  // The connection must outlive the picture.
  ScaledPicture(const XConnection& x, const art::Picture& picture, int scale);
  // The same, drawn at (at_x, at_y) of a window whose outline is `outline`, rows of
  // the window's spans: its pixels outside them transparent.
  ScaledPicture(const XConnection& x, const art::Picture& picture, int scale, std::vector<layout::Span> outline,
                int at_x, int at_y);
  ~ScaledPicture();
  ScaledPicture(const ScaledPicture&) = delete;
  ScaledPicture& operator=(const ScaledPicture&) = delete;

  [[nodiscard]] int Width() const { return w_; }
  [[nodiscard]] int Height() const { return h_; }

  // Sends the picture to the server now, ahead of its first drawing; once only.
  void Upload();
  // The server's copy, sent first if it is not yet: for a window's background.
  [[nodiscard]] XWindowId ServerPixmap() {
    Upload();
    return pixmap_;
  }
  // Draws the picture with its top-left corner at (x, y) of `window`.
  void Draw(XWindowId window, int x, int y);

 private:
  void Make();

  const XConnection& x_;
  art::Picture picture_;
  int scale_ = 1;
  int w_ = 0;
  int h_ = 0;
  std::vector<layout::Span> outline_;  // none: every pixel opaque
  int at_x_ = 0;
  int at_y_ = 0;
  XWindowId pixmap_ = 0;  // the server's copy, once drawn
};

}  // namespace deskcalc
