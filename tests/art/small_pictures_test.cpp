// The message box's pictures against its layout and the readout's font.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "art/pictures.h"
#include "layout/message_places.h"
#include "tests/xpm/xpm_reader.h"

namespace deskcalc {
namespace {

using testing::ReadPicture;
using testing::XpmPicture;

const std::vector<std::string> kBlackWhite{"#000000", "#FFFFFF"};

// The message box's face: as large as the box, the calculator's greys only, a
// black edge, the white panel framed in black, and the OK button's place white
// inside a black outline with a shadow, as a key.
TEST(MessageBoxPicturesTest, FaceHasThePanelAndTheButtonsOutlineWhereTheBoxPutsThem) {
  const XpmPicture face = ReadPicture(art::MessageFace());
  const layout::PixelRect box = layout::ToPixels(layout::kMessageBox);
  ASSERT_EQ(face.w, box.w);
  ASSERT_EQ(face.h, box.h);
  std::set<int> greys;
  for (int y = 0; y < face.h; ++y) {
    for (int x = 0; x < face.w; ++x) greys.insert(face.Grey(x, y));
  }
  EXPECT_EQ(greys, (std::set<int>{0, 206, 222, 239, 255}));
  EXPECT_EQ(face.Grey(0, 0), 0);
  EXPECT_EQ(face.Grey(box.w - 1, box.h - 1), 0);
  const layout::PixelRect panel = layout::kMessagePanel;
  EXPECT_EQ(face.Grey(panel.x, panel.y), 0);
  EXPECT_EQ(face.Grey(panel.x + panel.w - 1, panel.y + panel.h - 1), 0);
  EXPECT_EQ(face.Grey(panel.x + 1, panel.y + 1), 255);
  EXPECT_EQ(face.Grey(panel.x - 2, panel.y), 222) << "the stipple outside the panel";
  const layout::PixelRect ok = layout::ToPixels(layout::kMessageOk);
  EXPECT_EQ(face.Grey(ok.x - 1, ok.y - 1), 0) << "outline";
  EXPECT_EQ(face.Grey(ok.x, ok.y), 255);
  EXPECT_EQ(face.Grey(ok.x + ok.w + 1, ok.y + ok.h + 1), 0) << "shadow";
}

TEST(MessageBoxPicturesTest, OkFacesAreOneBitInversesOfEachOtherAndShowOk) {
  const XpmPicture up = ReadPicture(art::OkFace(false));
  const XpmPicture down = ReadPicture(art::OkFace(true));
  const XpmPicture face = ReadPicture(art::MessageFace());
  const layout::PixelRect ok = layout::ToPixels(layout::kMessageOk);
  ASSERT_EQ(up.w, ok.w);
  ASSERT_EQ(up.h, ok.h);
  ASSERT_EQ(down.w, ok.w);
  ASSERT_EQ(down.h, ok.h);
  EXPECT_EQ(up.colours, kBlackWhite);
  EXPECT_EQ(down.colours, kBlackWhite);
  int ink = 0;
  for (int y = 0; y < ok.h; ++y) {
    for (int x = 0; x < ok.w; ++x) {
      EXPECT_EQ(up.Grey(x, y), face.Grey(ok.x + x, ok.y + y)) << "cut from the face at " << x << ", " << y;
      EXPECT_EQ(down.Grey(x, y), 255 - up.Grey(x, y)) << x << ", " << y;
      ink += up.Grey(x, y) == 0;
    }
  }
  // "O" and "K" in the font, where the button sets its label.
  int x0 = layout::kOkLabelX;
  int expected_ink = 0;
  for (const char ch : {'O', 'K'}) {
    const art::Glyph* g = art::FindGlyph(ch);
    ASSERT_NE(g, nullptr);
    for (int row = 0; row < art::kFontHeight; ++row) {
      for (int col = 0; col < g->width; ++col) {
        const bool glyph_ink = g->rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] == '#';
        expected_ink += glyph_ink;
        EXPECT_EQ(up.Grey(x0 + col, layout::kOkLabelY + row), glyph_ink ? 0 : 255) << ch << " " << col << ", " << row;
      }
    }
    x0 += g->advance;
  }
  EXPECT_EQ(ink, expected_ink) << "nothing but the label is black on the normal face";
}

TEST(MessageBoxPicturesTest, ExclamationIsAMirroredTriangleAroundAMarkOnWhite) {
  const XpmPicture icon = ReadPicture(art::Exclamation());
  const layout::PixelRect place = layout::ToPixels(layout::kMessageIcon);
  ASSERT_EQ(icon.w, place.w);
  ASSERT_EQ(icon.h, place.h);
  EXPECT_EQ(icon.colours, kBlackWhite);
  const int middle = icon.w / 2;
  for (int y = 0; y < icon.h; ++y) {
    for (int x = 0; x < icon.w; ++x) {
      EXPECT_EQ(icon.Grey(x, y), icon.Grey(icon.w - 1 - x, y)) << "mirrored at " << x << ", " << y;
    }
  }
  EXPECT_EQ(icon.Grey(middle, 0), 0) << "the apex";
  for (int x = 0; x < icon.w; ++x) EXPECT_EQ(icon.Grey(x, icon.h - 1), 0) << "the base";
  // The mark down the middle: a bar, a gap, a dot, inside the white triangle.
  std::string column;
  for (int y = 3; y < icon.h - 1; ++y) column += icon.Grey(middle, y) == 0 ? '#' : '.';
  EXPECT_EQ(column.find("#####.#"), 2u) << column;
}

}  // namespace
}  // namespace deskcalc
