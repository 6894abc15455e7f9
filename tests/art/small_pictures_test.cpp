// The close box's faces, the program icon and the message box's pictures.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "art/pictures.h"
#include "layout/message_places.h"
#include "tests/xpm/xpm_reader.h"

namespace deskcalc {
namespace {

using testing::ReadXpm;
using testing::XpmPicture;

const std::vector<std::string> kBlackWhite{"#000000", "#FFFFFF"};

TEST(CloseBoxTest, NormalFaceIsAWhiteSquareAroundBlack) {
  const XpmPicture up = ReadXpm(art::CloseUp());
  ASSERT_EQ(up.w, 11);
  ASSERT_EQ(up.h, 11);
  EXPECT_EQ(up.colours, kBlackWhite);
  for (int y = 0; y < 11; ++y) {
    for (int x = 0; x < 11; ++x) {
      const bool edge = x == 0 || y == 0 || x == 10 || y == 10;
      EXPECT_EQ(up.Grey(x, y), edge ? 255 : 0) << x << ", " << y;
    }
  }
}

TEST(CloseBoxTest, PressedFaceIsAnEightRayStarburstWithoutOutline) {
  const XpmPicture down = ReadXpm(art::CloseDown());
  ASSERT_EQ(down.w, 11);
  ASSERT_EQ(down.h, 11);
  EXPECT_EQ(down.colours, kBlackWhite);
  int white = 0;
  for (int y = 0; y < 11; ++y) {
    for (int x = 0; x < 11; ++x) {
      const bool on = down.Grey(x, y) == 255;
      white += on;
      // The same after a quarter turn and after a mirror: eight like rays.
      EXPECT_EQ(on, down.Grey(10 - y, x) == 255) << x << ", " << y;
      EXPECT_EQ(on, down.Grey(10 - x, y) == 255) << x << ", " << y;
      // Every white pixel lies on a ray through the centre.
      if (on) {
        EXPECT_TRUE(x == 5 || y == 5 || x - 5 == y - 5 || x - 5 == 5 - y) << x << ", " << y;
      }
      if (x == 0 || y == 0 || x == 10 || y == 10) {
        EXPECT_FALSE(on) << "no outline at " << x << ", " << y;
      }
    }
  }
  EXPECT_EQ(white, 4 * 3 + 4 * 2) << "three pixels up, down, left and right, two on each diagonal";
  EXPECT_EQ(down.Grey(5, 5), 0) << "a black centre";
}

struct IconCase {
  const char* name;
  art::Xpm xpm;
  int size;
  int display_row;  // a row through the white display
};

TEST(IconTest, TwoSizesInTheSixteenClassicColours) {
  const std::vector<std::string> classic{
      "#000000", "#800000", "#008000", "#808000", "#000080", "#800080", "#008080", "#C0C0C0",
      "#808080", "#FF0000", "#00FF00", "#FFFF00", "#0000FF", "#FF00FF", "#00FFFF", "#FFFFFF"};
  for (const IconCase& c : {IconCase{"16", art::Icon16(), 16, 3}, IconCase{"32", art::Icon32(), 32, 7}}) {
    SCOPED_TRACE(c.name);
    const XpmPicture icon = ReadXpm(c.xpm);
    ASSERT_EQ(icon.w, c.size);
    ASSERT_EQ(icon.h, c.size);
    // The sixteen colours, then "None" for what lies around the calculator.
    ASSERT_EQ(icon.colours.size(), 17u);
    EXPECT_EQ(std::vector<std::string>(icon.colours.begin(), icon.colours.begin() + 16), classic);
    EXPECT_EQ(icon.colours[16], "None");
    std::set<std::string> used;
    for (int y = 0; y < icon.h; ++y) {
      for (int x = 0; x < icon.w; ++x) used.insert(icon.Colour(x, y));
    }
    // A grey calculator: black outline, grey body, white display and keys.
    EXPECT_TRUE(used.count("#C0C0C0") && used.count("#FFFFFF") && used.count("#000000"));
    EXPECT_EQ(icon.Colour(0, 0), "None") << "the corners are clear";
    EXPECT_EQ(icon.Colour(c.size / 2, c.display_row), "#FFFFFF") << "the display";
  }
}

// The message box's face: as large as the box, the calculator's greys only, a
// black edge, the white panel framed in black, and the OK button's place white
// inside a black outline with a shadow, as a key.
TEST(MessageBoxPicturesTest, FaceHasThePanelAndTheButtonsOutlineWhereTheBoxPutsThem) {
  const XpmPicture face = ReadXpm(art::MessageFace());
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
  const XpmPicture up = ReadXpm(art::OkFace(false));
  const XpmPicture down = ReadXpm(art::OkFace(true));
  const XpmPicture face = ReadXpm(art::MessageFace());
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
  const XpmPicture icon = ReadXpm(art::Exclamation());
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
