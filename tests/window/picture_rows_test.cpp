// The program's own reading of its embedded pictures, row by row at a whole scale,
// against the tests' independent reader: every pixel of every picture that the
// window draws, each a scale-wide block, and parts of rows as a caller asks.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "art/pictures.h"
#include "tests/xpm/xpm_reader.h"
#include "layout/key_table.h"
#include "window/model/picture_rows.h"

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

std::vector<std::pair<std::string, art::Picture>> DrawnPictures() {
  std::vector<std::pair<std::string, art::Picture>> pictures{
      {"face", art::Face()}, {"title strip", art::TitleStrip()}, {"close up", art::CloseUp()},
      {"close down", art::CloseDown()}};
  for (std::size_t row = 0; row < layout::kKeys.size(); ++row) {
    pictures.emplace_back("key " + std::to_string(row) + " normal", art::KeyFace(row, false));
    pictures.emplace_back("key " + std::to_string(row) + " pressed", art::KeyFace(row, true));
  }
  return pictures;
}

TEST(PictureRows, EveryPictureReadsAsTheReferenceReaderSeesItAtEveryScale) {
  for (const auto& [name, picture] : DrawnPictures()) {
    const testing::XpmPicture expected = testing::ReadPicture(picture);
    const PictureRows rows(picture);
    ASSERT_EQ(rows.Width(), expected.w) << name;
    ASSERT_EQ(rows.Height(), expected.h) << name;
    for (int scale : {1, 2, 3}) {
      std::vector<std::uint8_t> rgb(static_cast<std::size_t>(3 * expected.w * scale));
      std::vector<std::uint8_t> entries(static_cast<std::size_t>(expected.w * scale));
      for (int y = 0; y < expected.h; ++y) {
        rows.Row(y, scale, 0, expected.w * scale, rgb.data());
        rows.RowEntries(y, scale, 0, expected.w * scale, entries.data());
        for (int x = 0; x < expected.w * scale; ++x) {
          ASSERT_EQ(Hex(&rgb[static_cast<std::size_t>(3 * x)]), expected.Colour(x / scale, y))
              << name << " at scale " << scale << ", pixel " << x << "," << y;
          ASSERT_EQ(entries[static_cast<std::size_t>(x)], expected.Entry(x / scale, y))
              << name << " at scale " << scale << ", entry of pixel " << x << "," << y;
        }
      }
    }
  }
}

// A caller may ask for any part of a row: the part starts where it is asked to,
// also in the middle of a widened pixel.
TEST(PictureRows, PartOfARowStartsWhereAsked) {
  const testing::XpmPicture expected = testing::ReadPicture(art::Face());
  const PictureRows rows(art::Face());
  struct Case {
    int scale;
    int x;
    int count;
  } const cases[] = {{1, 5, 20}, {2, 3, 9}, {3, 4, 300}, {2, 211, 1}, {2, 0, 0}};
  for (const Case& c : cases) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(3 * c.count) + 3, 0xAB);
    std::vector<std::uint8_t> entries(static_cast<std::size_t>(c.count) + 1, 0xAB);
    const int y = 30;
    rows.Row(y, c.scale, c.x, c.count, rgb.data());
    rows.RowEntries(y, c.scale, c.x, c.count, entries.data());
    for (int i = 0; i < c.count; ++i) {
      ASSERT_EQ(Hex(&rgb[static_cast<std::size_t>(3 * i)]), expected.Colour((c.x + i) / c.scale, y))
          << "scale " << c.scale << " from " << c.x << ", pixel " << i;
      ASSERT_EQ(entries[static_cast<std::size_t>(i)], expected.Entry((c.x + i) / c.scale, y))
          << "scale " << c.scale << " from " << c.x << ", entry of pixel " << i;
    }
    EXPECT_EQ(Hex(&rgb[static_cast<std::size_t>(3 * c.count)]), "#ABABAB") << "written past the part asked for";
    EXPECT_EQ(entries[static_cast<std::size_t>(c.count)], 0xAB) << "entries written past the part asked for";
  }
}

}  // namespace
}  // namespace deskcalc
