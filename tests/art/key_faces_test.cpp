// The key faces: each normal face is the face picture under it, each pressed
// face its inverse, and each key shows the glyph of what it does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "art/pictures.h"
#include "layout/key_table.h"
#include "tests/xpm/xpm_reader.h"

namespace deskcalc {
namespace {

using testing::ReadPicture;
using testing::XpmPicture;

const std::vector<std::string> kBlackWhite{"#000000", "#FFFFFF"};

TEST(KeyFacesTest, NormalFacesAreTheFaceUnderThemAndPressedFacesTheirInverse) {
  const XpmPicture face = ReadPicture(art::Face());
  for (std::size_t row = 0; row < layout::kKeys.size(); ++row) {
    const layout::KeySpec& key = layout::kKeys[row];
    const layout::PixelRect p = layout::ToPixels(key.place);
    SCOPED_TRACE(::testing::Message() << "key '" << key.glyph << "' (row " << row << ")");
    const XpmPicture normal = ReadPicture(art::KeyFace(row, false));
    const XpmPicture pressed = ReadPicture(art::KeyFace(row, true));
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

// A glyph as the tests tell it from every other: where its ink lies, and a few
// pixels that no other key's glyph has so.
struct GlyphCase {
  const char* key;           // the key's name in key sequences
  Box box;                   // the smallest box around its ink
  std::vector<Pixel> ink;    // pixels that must be black
  std::vector<Pixel> paper;  // pixels that must be white
};

const std::vector<GlyphCase> kGlyphCases{
    {"C", {5, 4, 9, 10}, {{5, 6}}, {{9, 8}}},  // open on the right
    {"top=", {5, 6, 9, 8}, {{7, 6}, {7, 8}}, {{7, 7}}},
    {"/", {6, 3, 9, 10}, {{9, 3}, {6, 10}}, {{6, 3}, {9, 10}}},
    {"X", {6, 4, 10, 8}, {{8, 6}}, {}},  // drawn as an asterisk
    {"-", {6, 7, 9, 7}, {}, {}},
    {"+", {5, 5, 9, 9}, {{7, 5}, {7, 9}, {5, 7}, {9, 7}, {7, 7}}, {{5, 5}, {9, 9}}},
    {"=", {5, 28, 9, 30}, {{7, 28}, {7, 30}}, {{7, 29}}},  // low on the tall key
    {".", {6, 10, 6, 10}, {}, {}},
    {"0", {5, 4, 9, 10}, {{5, 7}, {9, 7}}, {{7, 7}, {20, 7}}},  // at the left end of the wide key
    {"1", {6, 4, 8, 10}, {}, {}},
    {"2", {5, 4, 9, 10}, {{5, 10}, {9, 10}}, {}},
    {"3", {5, 4, 9, 10}, {{5, 9}}, {{5, 6}}},
    {"4", {5, 4, 9, 10}, {}, {{7, 4}}},
    {"5", {5, 4, 9, 10}, {{7, 6}}, {}},
    {"6", {5, 4, 9, 10}, {{6, 5}}, {}},
    {"7", {5, 4, 9, 10}, {{5, 4}}, {{5, 5}}},
    {"8", {5, 4, 9, 10}, {{6, 4}, {6, 7}}, {{9, 7}}},
    {"9", {5, 4, 9, 10}, {{6, 4}, {8, 9}}, {}},
};

bool IsGrey(const XpmPicture& face, const Pixel& p, int grey) {
  return p.x < face.w && p.y < face.h && face.Grey(p.x, p.y) == grey;
}

::testing::AssertionResult Shows(const XpmPicture& face, const GlyphCase& c) {
  const Box ink = InkBox(face);
  if (ink != c.box) return ::testing::AssertionFailure() << "its ink lies in " << ink;
  for (const Pixel& p : c.ink) {
    if (!IsGrey(face, p, 0)) return ::testing::AssertionFailure() << "no ink at " << p.x << ", " << p.y;
  }
  for (const Pixel& p : c.paper) {
    if (!IsGrey(face, p, 255)) return ::testing::AssertionFailure() << "ink at " << p.x << ", " << p.y;
  }
  return ::testing::AssertionSuccess();
}

// The key the tests type "7" with shows a seven, and no other key does.
TEST(KeyFacesTest, EachKeyShowsItsOwnGlyph) {
  for (const layout::KeySpec& key : layout::kKeys) {
    const auto c = std::find_if(kGlyphCases.begin(), kGlyphCases.end(),
                                [&](const GlyphCase& g) { return g.key == key.name; });
    ASSERT_NE(c, kGlyphCases.end()) << "no glyph told for key " << key.name;
    for (std::size_t row = 0; row < layout::kKeys.size(); ++row) {
      const XpmPicture face = ReadPicture(art::KeyFace(row, false));
      if (layout::kKeys[row].name == key.name) {
        EXPECT_TRUE(Shows(face, *c)) << "key " << key.name << " does not show its glyph";
      } else {
        EXPECT_FALSE(Shows(face, *c)) << "key " << layout::kKeys[row].name << " shows the glyph of " << key.name;
      }
    }
  }
}

}  // namespace
}  // namespace deskcalc
