// The program's own reading of its embedded pictures, row by row at a whole scale,
// against the tests' independent XPM reader: every pixel of every picture that the
// window draws, each a scale-wide block, and parts of rows as a caller asks.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "art/pictures.h"
#include "tests/xpm/xpm_reader.h"
#include "layout/key_table.h"
#include "window/model/xpm_rows.h"

namespace deskcalc {
namespace {

std::string Hex(const std::uint8_t* rgb) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text = "#";
  for (int i = 0; i < 3; ++i) {
    text += kDigits[rgb[i] >> 4];
    text += kDigits[rgb[i] & 15];
  }
  return text;
}

std::vector<std::pair<std::string, art::Xpm>> DrawnPictures() {
  std::vector<std::pair<std::string, art::Xpm>> pictures{
      {"face", art::Face()}, {"title strip", art::TitleStrip()}, {"close up", art::CloseUp()},
      {"close down", art::CloseDown()}};
  for (std::size_t row = 0; row < layout::kKeys.size(); ++row) {
    pictures.emplace_back("key " + std::to_string(row) + " normal", art::KeyFace(row, false));
    pictures.emplace_back("key " + std::to_string(row) + " pressed", art::KeyFace(row, true));
  }
  return pictures;
}

TEST(XpmRows, EveryPictureReadsAsTheReferenceReaderSeesItAtEveryScale) {
  for (const auto& [name, xpm] : DrawnPictures()) {
    const testing::XpmPicture expected = testing::ReadXpm(xpm);
    const XpmRows rows(xpm);
    ASSERT_EQ(rows.Width(), expected.w) << name;
    ASSERT_EQ(rows.Height(), expected.h) << name;
    for (int scale : {1, 2, 3}) {
      std::vector<std::uint8_t> rgb(static_cast<std::size_t>(3 * expected.w * scale));
      for (int y = 0; y < expected.h; ++y) {
        rows.Row(y, scale, 0, expected.w * scale, rgb.data());
        for (int x = 0; x < expected.w * scale; ++x) {
          ASSERT_EQ(Hex(&rgb[static_cast<std::size_t>(3 * x)]), expected.Colour(x / scale, y))
              << name << " at scale " << scale << ", pixel " << x << "," << y;
        }
      }
    }
  }
}

// A caller may ask for any part of a row: the part starts where it is asked to,
// also in the middle of a widened pixel.
TEST(XpmRows, PartOfARowStartsWhereAsked) {
  const testing::XpmPicture expected = testing::ReadXpm(art::Face());
  const XpmRows rows(art::Face());
  struct Case {
    int scale;
    int x;
    int count;
  } const cases[] = {{1, 5, 20}, {2, 3, 9}, {3, 4, 300}, {2, 211, 1}, {2, 0, 0}};
  for (const Case& c : cases) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(3 * c.count) + 3, 0xAB);
    const int y = 30;
    rows.Row(y, c.scale, c.x, c.count, rgb.data());
    for (int i = 0; i < c.count; ++i) {
      ASSERT_EQ(Hex(&rgb[static_cast<std::size_t>(3 * i)]), expected.Colour((c.x + i) / c.scale, y))
          << "scale " << c.scale << " from " << c.x << ", pixel " << i;
    }
    EXPECT_EQ(Hex(&rgb[static_cast<std::size_t>(3 * c.count)]), "#ABABAB") << "written past the part asked for";
  }
}

}  // namespace
}  // namespace deskcalc
