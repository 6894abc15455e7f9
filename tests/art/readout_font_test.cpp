// The calculator's pixel font: every character a caption can hold and every one
// the divide-by-zero message and its OK button show, crisp, and narrow enough
// that the longest caption fits the readout's box.
#include <gtest/gtest.h>

#include <string_view>

#include "art/pictures.h"
#include "layout/places.h"

namespace deskcalc {
namespace {

constexpr std::string_view kCharacters = "0123456789.-+E";
// Beyond the captions' characters, in the font's order; the space has no ink.
constexpr std::string_view kMessageCharacters = " 'CKOabdeinortvyz";

// Columns a caption takes in the box, the right-hand padding included.
int CaptionWidth(std::string_view caption) {
  int w = art::kReadoutRightPad;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    const art::Glyph* g = art::FindGlyph(caption[i]);
    if (g == nullptr) {
      ADD_FAILURE() << "no glyph for '" << caption[i] << "'";
      return 0;
    }
    w += i + 1 < caption.size() ? g->advance : g->width;
  }
  return w;
}

TEST(ReadoutFontTest, HasEveryCaptionAndMessageCharacterAndNoOther) {
  for (const std::string_view set : {kCharacters, kMessageCharacters}) {
    for (const char ch : set) {
      const art::Glyph* g = art::FindGlyph(ch);
      ASSERT_NE(g, nullptr) << ch;
      EXPECT_EQ(g->ch, ch);
      EXPECT_GT(g->advance, g->width) << "a blank column after '" << ch << "'";
      bool any_ink = false;
      for (const std::string_view row : g->rows) {
        ASSERT_EQ(row.size(), static_cast<std::size_t>(g->width)) << ch;
        EXPECT_EQ(row.find_first_not_of("#."), std::string_view::npos) << ch;
        any_ink = any_ink || row.find('#') != std::string_view::npos;
      }
      EXPECT_EQ(any_ink, ch != ' ') << ch;
    }
  }
  for (const char ch : {',', 'X', 'c', 'Z', '\0'}) EXPECT_EQ(art::FindGlyph(ch), nullptr) << int{ch};
}

TEST(ReadoutFontTest, LongestCaptionsFitTheBoxWithAPixelToSpare) {
  const layout::PixelRect box = layout::ToPixels(layout::kReadout);
  ASSERT_EQ(box.w, 83);
  EXPECT_LE(art::kFontHeight, 11);
  EXPECT_LE(art::kReadoutTopPad + art::kFontHeight, box.h);
  for (const std::string_view caption : {"-1.2345678E+15", "1.23456789E+13", "3.33333333E-07",
                                         "-123.45678901", "88888888888888", "0.333333333333"}) {
    EXPECT_LE(CaptionWidth(caption) + 1, box.w) << caption;
  }
}

TEST(ReadoutFontTest, DigitsShareOneWidthSoColumnsOfFiguresLineUp) {
  const art::Glyph* zero = art::FindGlyph('0');
  ASSERT_NE(zero, nullptr);
  for (char d = '1'; d <= '9'; ++d) {
    ASSERT_NE(art::FindGlyph(d), nullptr);
    EXPECT_EQ(art::FindGlyph(d)->advance, zero->advance) << d;
  }
}

}  // namespace
}  // namespace deskcalc
