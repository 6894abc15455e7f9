// The close box's faces and the program icon.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "art/pictures.h"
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

}  // namespace
}  // namespace deskcalc
