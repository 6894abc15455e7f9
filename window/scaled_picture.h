// One of the calculator's pictures as the X server keeps it: made at the display's
// scale on its first drawing, each picture pixel a square block, and then copied to
// the window whole, with no mask. The program keeps no copy of its pixels.
#pragma once

#include "art/pictures.h"

namespace deskcalc {

class ScaledPicture final {
 public:
  // Reads only the picture's size: nothing is decoded before the first drawing.
  ScaledPicture(art::Xpm xpm, int scale);
  ~ScaledPicture();
  ScaledPicture(const ScaledPicture&) = delete;
  ScaledPicture& operator=(const ScaledPicture&) = delete;

  [[nodiscard]] int Width() const { return w_; }
  [[nodiscard]] int Height() const { return h_; }

  // Draws the picture with its top-left corner at (x, y) of the current window.
  void Draw(int x, int y);

 private:
  void Make();

  art::Xpm xpm_;
  int scale_ = 1;
  int w_ = 0;
  int h_ = 0;
  unsigned long pixels_ = 0;  // the server's copy (an X pixmap), once drawn
};

}  // namespace deskcalc
