// Where the readout's glyphs stand: right-aligned, spaced by their advances, a
// caption of 14 characters whole, a longer entry showing its rightmost characters.
#include "window/model/readout_layout.h"

#include <string>

#include <gtest/gtest.h>

#include "layout/key_table.h"

namespace deskcalc {
namespace {

constexpr int kBoxWidth = layout::ToPixels(layout::kReadout).w;  // 83

std::string Shown(const std::vector<PlacedGlyph>& placed) {
  std::string text;
  for (const PlacedGlyph& p : placed) text += p.glyph->ch;
  return text;
}

// The glyphs abut as their advances say, the last ending at the right margin.
void ExpectRightAlignedRun(const std::vector<PlacedGlyph>& placed) {
  ASSERT_FALSE(placed.empty());
  EXPECT_EQ(placed.back().x + placed.back().glyph->width, kBoxWidth - art::kReadoutRightPad);
  for (std::size_t i = 1; i < placed.size(); ++i) {
    EXPECT_EQ(placed[i].x, placed[i - 1].x + placed[i - 1].glyph->advance) << i;
  }
}

TEST(ReadoutLayout, CaptionsUpToFourteenCharactersShowWholeAtTheRight) {
  for (const std::string caption :
       {"0.", "9", "-5", "0.999999999999999", "12345678901234", "-1.23456789E+15", "1.E-300"}) {
    SCOPED_TRACE(caption);
    const std::vector<PlacedGlyph> placed = LayOutCaption(caption, kBoxWidth);
    ExpectRightAlignedRun(placed);
    if (caption.size() <= 14) {
      EXPECT_EQ(Shown(placed), caption);
      EXPECT_GE(placed.front().x, 0);
    }
  }
}

TEST(ReadoutLayout, ALongerEntryShowsItsRightmostCharacters) {
  const std::string entry = "1234567890123456789012345.";
  const std::vector<PlacedGlyph> placed = LayOutCaption(entry, kBoxWidth);
  ExpectRightAlignedRun(placed);
  const std::string shown = Shown(placed);
  ASSERT_LT(shown.size(), entry.size());
  EXPECT_EQ(entry.substr(entry.size() - shown.size()), shown);
  // The leftmost glyph shown reaches into the box; the one before it would not.
  EXPECT_GT(placed.front().x + placed.front().glyph->width, 0);
  EXPECT_LE(placed.front().x - art::FindGlyph(entry[entry.size() - shown.size() - 1])->advance +
                art::FindGlyph(entry[entry.size() - shown.size() - 1])->width,
            0);
}

TEST(ReadoutLayout, ACharacterTheFontLacksTakesNoRoom) {
  EXPECT_EQ(Shown(LayOutCaption("1,5", kBoxWidth)), "15");
  EXPECT_TRUE(LayOutCaption("", kBoxWidth).empty());
}

}  // namespace
}  // namespace deskcalc
