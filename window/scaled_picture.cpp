#include "window/scaled_picture.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include <FL/fl_draw.H>
#include <FL/x.H>

#include "window/xpm_rows.h"

namespace deskcalc {

// The header keeps the pixmap without naming the toolkit's X11 types.
static_assert(sizeof(Fl_Offscreen) == sizeof(unsigned long));

namespace {

// Bands this many rows high go to the server one at a time: the toolkit keeps
// its conversion buffer at the size of the largest band it has drawn.
constexpr int kBandRows = 16;

struct Band {
  const XpmRows* rows = nullptr;
  int scale = 1;
  int top = 0;  // the band's first row, in scaled rows
};

// The toolkit asks for the band's rows one at a time, x and y from its top-left corner.
void ScaledRow(void* data, int x, int y, int count, uchar* rgb) {
  const Band& band = *static_cast<const Band*>(data);
  band.rows->Row((band.top + y) / band.scale, band.scale, x, count, rgb);
}

}  // namespace

ScaledPicture::ScaledPicture(art::Xpm xpm, int scale) : xpm_(xpm), scale_(scale) {
  int width = 0;
  int height = 0;
  std::sscanf(xpm[0], "%d %d", &width, &height);
  w_ = width * scale;
  h_ = height * scale;
}

ScaledPicture::~ScaledPicture() {
  if (pixels_ != 0) fl_delete_offscreen(pixels_);
}

void ScaledPicture::Make() {
  const XpmRows rows(xpm_);
  pixels_ = fl_create_offscreen(w_, h_);
  fl_begin_offscreen(pixels_);
  for (int top = 0; top < h_; top += kBandRows) {
    Band band{&rows, scale_, top};
    fl_draw_image(ScaledRow, &band, 0, top, w_, std::min(kBandRows, h_ - top), 3);
  }
  fl_end_offscreen();
}

void ScaledPicture::Draw(int x, int y) {
  if (pixels_ == 0) Make();
  fl_copy_offscreen(x, y, w_, h_, pixels_, 0, 0);
}

}  // namespace deskcalc
