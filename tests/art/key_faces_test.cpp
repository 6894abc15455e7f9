// The key faces: each normal face is the face picture under it, each pressed
// face its inverse, and every glyph stands where the keypad puts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "art/pictures.h"
#include "layout/key_table.h"
#include "tests/xpm/xpm_reader.h"

namespace deskcalc {
namespace {

using layout::KeyGroup;
using testing::ReadXpm;
using testing::XpmPicture;

const std::vector<std::string> kBlackWhite{"#000000", "#FFFFFF"};

TEST(KeyFacesTest, NormalFacesAreTheFaceUnderThemAndPressedFacesTheirInverse) {
  const XpmPicture face = ReadXpm(art::Face());
  for (std::size_t row = 0; row < layout::kKeys.size(); ++row) {
    const layout::KeySpec& key = layout::kKeys[row];
    const layout::PixelRect p = layout::ToPixels(key.place);
    SCOPED_TRACE(::testing::Message() << "key '" << key.glyph << "' (row " << row << ")");
    const XpmPicture normal = ReadXpm(art::KeyFace(row, false));
    const XpmPicture pressed = ReadXpm(art::KeyFace(row, true));
    ASSERT_EQ(normal.w, p.w);
    ASSERT_EQ(normal.h, p.h);
    ASSERT_EQ(pressed.w, p.w);
    ASSERT_EQ(pressed.h, p.h);
    EXPECT_EQ(normal.colours, kBlackWhite) << "1 bit: entry 0 black, entry 1 white";
    EXPECT_EQ(pressed.colours, kBlackWhite);
    for (int y = 0; y < p.h; ++y) {
      for (int x = 0; x < p.w; ++x) {
        const int under = face.Grey(p.x + x, p.y + y);
        ASSERT_TRUE(under == 0 || under == 255) << "only black and white under a key, at " << x << ", " << y;
        EXPECT_EQ(normal.Grey(x, y), under) << x << ", " << y;
        EXPECT_EQ(pressed.Grey(x, y), 255 - under) << x << ", " << y;
      }
    }
  }
}

// The smallest box around a face's black pixels.
struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;  // inclusive
  bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "columns " << b.left << "-" << b.right << ", rows " << b.top << "-" << b.bottom;
}

Box InkBox(const XpmPicture& pic) {
  Box box{pic.w, pic.h, -1, -1};
  for (int y = 0; y < pic.h; ++y) {
    for (int x = 0; x < pic.w; ++x) {
      if (pic.Grey(x, y) != 0) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
    }
  }
  return box;
}

struct Pixel {
  int x = 0;
  int y = 0;
};

struct GlyphCase {
  const char* name;
  KeyGroup group;
  int index;
  Box box;                  // where the glyph's ink lies
  bool box_exact;           // the ink fills the box to all four sides, or lies within it
  std::vector<Pixel> ink;   // pixels that must be black
  std::vector<Pixel> paper; // pixels that must be white
};

const std::vector<GlyphCase> kGlyphCases{
    {"C", KeyGroup::Cancel, 0, {5, 4, 9, 10}, false, {{5, 7}}, {{7, 7}}},
    {"top =", KeyGroup::Equals, 0, {5, 6, 9, 8}, false, {{7, 6}, {7, 8}}, {{7, 7}}},
    {"/", KeyGroup::Op, 0, {6, 3, 9, 10}, true, {{9, 3}, {6, 10}}, {{6, 3}, {9, 10}}},
    {"*", KeyGroup::Op, 2, {6, 4, 10, 8}, true, {{8, 6}}, {}},
    {"-", KeyGroup::Op, 3, {5, 7, 9, 7}, false, {}, {}},
    {"+", KeyGroup::Op, 1, {5, 5, 9, 9}, true, {{7, 5}, {7, 9}, {5, 7}, {9, 7}, {7, 7}}, {{5, 5}, {9, 9}}},
    {"tall =", KeyGroup::Op, 4, {5, 28, 9, 30}, false, {{7, 28}, {7, 30}}, {{7, 29}, {7, 6}, {7, 8}}},
    {".", KeyGroup::Decimal, 0, {6, 10, 6, 10}, true, {{6, 10}}, {}},
    {"wide 0", KeyGroup::Num, 0, {5, 4, 9, 10}, false, {{7, 4}, {7, 10}}, {{7, 7}, {20, 7}}},
    {"1", KeyGroup::Num, 1, {5, 4, 9, 10}, false, {{7, 4}, {7, 10}}, {}},
    {"2", KeyGroup::Num, 2, {5, 4, 9, 10}, false, {{5, 10}, {9, 10}}, {}},
    {"3", KeyGroup::Num, 3, {5, 4, 9, 10}, false, {{7, 10}}, {}},
    {"4", KeyGroup::Num, 4, {5, 4, 9, 10}, false, {{5, 8}, {9, 8}}, {}},
    {"5", KeyGroup::Num, 5, {5, 4, 9, 10}, false, {{5, 4}, {9, 4}}, {}},
    {"6", KeyGroup::Num, 6, {5, 4, 9, 10}, false, {{7, 10}}, {}},
    {"7", KeyGroup::Num, 7, {5, 4, 9, 10}, false, {{5, 4}, {9, 4}}, {}},
    {"8", KeyGroup::Num, 8, {5, 4, 9, 10}, false, {{7, 7}}, {}},
    {"9", KeyGroup::Num, 9, {5, 4, 9, 10}, false, {{9, 7}}, {}},
};

TEST(KeyFacesTest, GlyphsStandWhereTheKeypadPutsThem) {
  for (const GlyphCase& c : kGlyphCases) {
    SCOPED_TRACE(::testing::Message() << "glyph " << c.name);
    const std::size_t row = layout::RowOf(c.group, c.index);
    ASSERT_LT(row, layout::kKeys.size());
    const XpmPicture face = ReadXpm(art::KeyFace(row, false));
    const Box ink = InkBox(face);
    if (c.box_exact) {
      EXPECT_EQ(ink, c.box);
    } else {
      EXPECT_GE(ink.left, c.box.left) << ink;
      EXPECT_GE(ink.top, c.box.top) << ink;
      EXPECT_LE(ink.right, c.box.right) << ink;
      EXPECT_LE(ink.bottom, c.box.bottom) << ink;
    }
    for (const Pixel& p : c.ink) EXPECT_EQ(face.Grey(p.x, p.y), 0) << "ink at " << p.x << ", " << p.y;
    for (const Pixel& p : c.paper) EXPECT_EQ(face.Grey(p.x, p.y), 255) << "paper at " << p.x << ", " << p.y;
  }
}

TEST(KeyFacesTest, DigitsAndTheCFillTheSevenRowsOfTheirCell) {
  for (const GlyphCase& c : kGlyphCases) {
    if (c.group != KeyGroup::Num && c.group != KeyGroup::Cancel) continue;
    const Box ink = InkBox(ReadXpm(art::KeyFace(layout::RowOf(c.group, c.index), false)));
    EXPECT_EQ(ink.top, 4) << c.name;
    EXPECT_EQ(ink.bottom, 10) << c.name;
  }
}

TEST(KeyFacesTest, MinusIsAFourPixelBarOnRowSeven) {
  const XpmPicture face = ReadXpm(art::KeyFace(layout::RowOf(KeyGroup::Op, 3), false));
  int black = 0;
  for (int y = 0; y < face.h; ++y) {
    for (int x = 0; x < face.w; ++x) {
      if (face.Grey(x, y) != 0) continue;
      EXPECT_EQ(y, 7) << x;
      ++black;
    }
  }
  EXPECT_EQ(black, 4);
  const Box ink = InkBox(face);
  EXPECT_EQ(ink.right - ink.left, 3) << "one unbroken bar";
}

TEST(KeyFacesTest, EqualsBarsAreTwoEqualRowsOneApart) {
  for (const int index : {-1, 4}) {
    const std::size_t row = index < 0 ? layout::RowOf(KeyGroup::Equals, 0) : layout::RowOf(KeyGroup::Op, 4);
    const XpmPicture face = ReadXpm(art::KeyFace(row, false));
    const Box ink = InkBox(face);
    SCOPED_TRACE(::testing::Message() << "row " << row << ", " << ink);
    EXPECT_EQ(ink.bottom - ink.top, 2);
    for (int x = 0; x < face.w; ++x) {
      EXPECT_EQ(face.Grey(x, ink.top), face.Grey(x, ink.bottom)) << x;
      EXPECT_EQ(face.Grey(x, ink.top + 1), 255) << x;
      EXPECT_EQ(face.Grey(x, ink.top) == 0, x >= ink.left && x <= ink.right) << x;
    }
  }
}

}  // namespace
}  // namespace deskcalc
