// The working text's normal form and the caption of at most 14 characters.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <ostream>
#include <string>
#include <vector>

#include "engine/conversions.h"
#include "engine/readout_format.h"

namespace deskcalc {
namespace {

// The entry before and after formatting, and the caption made from it. FormatReadout rewrites the
// entry in place.
struct FormatCase {
  std::string entry_before;
  std::string entry_after;
  std::string caption;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << '"' << c.entry_before << '"'; }


class ReadoutFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ReadoutFormat, NormalisesAndCaptions) {
  const FormatCase& c = GetParam();
  std::string entry = c.entry_before;
  // Some old text, to show that the caption is replaced whatever it held.
  std::string caption = "stale";
  FormatReadout(entry, caption);
  EXPECT_EQ(entry, c.entry_after) << "entry text: " << c.entry_before;
  EXPECT_EQ(caption, c.caption) << "entry text: " << c.entry_before;

  // The normal form has to survive a second pass, since an entry that is already formatted can be
  // formatted again.
  FormatReadout(entry, caption);
  EXPECT_EQ(entry, c.entry_after) << "again, entry text: " << c.entry_before;
  EXPECT_EQ(caption, c.caption) << "again, entry text: " << c.entry_before;
}

// A whole number whose text reaches 14 characters, sign included, switches to an exponent:
// 1234567890123 stays, but 12345678901234 and -1234567890123 do not. Digits are then dropped in
// front of the exponent until all fits, as in "1.23456789" plus "E+13". They are cut, not rounded:
// 19999999999999 gives 1.99999999E+13.
INSTANTIATE_TEST_SUITE_P(Captions, ReadoutFormat, ::testing::Values(
    FormatCase{"1234567890123", "1234567890123", "1234567890123"},
    FormatCase{"12345678901234", "12345678901234", "1.23456789E+13"},
    FormatCase{"123456789012345", "123456789012345", "1.23456789E+14"},
    FormatCase{"19999999999999", "19999999999999", "1.99999999E+13"},
    FormatCase{"-1234567890123", "-1234567890123", "-1.2345678E+12"},
    FormatCase{"-12345678901234", "-12345678901234", "-1.2345678E+13"},
    FormatCase{"-123456789012345", "-123456789012345", "-1.2345678E+14"},
    FormatCase{"1.23456789012346E+15", "1.23456789012346E+15", "1.23456789E+15"},
    FormatCase{"-1.23456789012346E+15", "-1.23456789012346E+15", "-1.2345678E+15"},
    FormatCase{"3.33333333333333E-07", "3.33333333333333E-07", "3.33333333E-07"},
    FormatCase{"9.99999999999999E+20", "9.99999999999999E+20", "9.99999999E+20"},
    FormatCase{"123.456789012345", "123.456789012345", "123.4567890123"},
    FormatCase{"0.333333333333333", "0.333333333333333", "0.333333333333"},
    FormatCase{"1E+15", "1E+15", "1E+15"},
    FormatCase{"1.5E-07", "1.5E-07", "1.5E-07"},
    FormatCase{"-", "-", "-"}));

// Normalising drops a closing point, needless zeros and the sign of a zero. It keeps 15
// significant digits, this time rounded: 123456789012345678 becomes 1.23456789012346E+17. Small
// numbers change to an exponent between 0.0001 and 0.00001.
INSTANTIATE_TEST_SUITE_P(TypedEntries, ReadoutFormat, ::testing::Values(
    FormatCase{"5.", "5", "5"},
    FormatCase{"12.50", "12.5", "12.5"},
    FormatCase{"05.", "5", "5"},
    FormatCase{"0.", "0", "0"},
    FormatCase{"-0.", "0", "0"},
    FormatCase{"-05.", "-5", "-5"},
    FormatCase{"0.000", "0", "0"},
    FormatCase{"123456789012345678.", "1.23456789012346E+17", "1.23456789E+17"},
    FormatCase{"0.0001", "0.0001", "0.0001"},
    FormatCase{"0.00001", "1E-05", "1E-05"}));

// Exponents of three digits keep the whole exponent part in the caption.
// Cut to 14 characters, a number keeps every digit in front of its point.
INSTANTIATE_TEST_SUITE_P(LongFractions, ReadoutFormat, ::testing::Values(
    FormatCase{"12345678901234.5", "12345678901234.5", "12345678901234"},
    FormatCase{"1234567890123.45", "1234567890123.45", "1234567890123."},
    FormatCase{"-1234567890123.45", "-1234567890123.45", "-1234567890123"},
    FormatCase{"-12345678901234.5", "-12345678901234.5", "-1.2345678E+13"},
    FormatCase{"-99999999999999.9", "-99999999999999.9", "-9.9999999E+13"}));

// E+100 takes five characters, so nine remain: "1.2345678", or "-1.234567" with a sign. Texts that
// are short enough already stay whole.
INSTANTIATE_TEST_SUITE_P(ThreeDigitExponents, ReadoutFormat, ::testing::Values(
    FormatCase{"1.23456789012346E+100", "1.23456789012346E+100", "1.2345678E+100"},
    FormatCase{"-1.23456789012346E+100", "-1.23456789012346E+100", "-1.234567E+100"},
    FormatCase{"1.23456789012346E-120", "1.23456789012346E-120", "1.2345678E-120"},
    FormatCase{"1.7976931348623E+308", "1.7976931348623E+308", "1.7976931E+308"},
    FormatCase{"1.79769313486232E+308", "1.79769313486232E+308", "1.7976931E+308"},
    FormatCase{"-1.79769313486232E+308", "-1.79769313486232E+308", "-1.797693E+308"},
    FormatCase{"1E+100", "1E+100", "1E+100"},
    FormatCase{"-2.5E-300", "-2.5E-300", "-2.5E-300"}));

// No double holds these 314 digits, so there is no number to write in normal form. Only the
// closing point goes.
TEST(ReadoutFormat, EntryBeyondDoubleRangeShowsItsFirst14Characters) {
  const std::string digits = "98765432109876" + std::string(300, '1');
  std::string entry = digits + ".";
  std::string caption;
  FormatReadout(entry, caption);
  EXPECT_EQ(entry, digits);
  EXPECT_EQ(caption, "98765432109876");
}

// Random bit patterns, and numbers of both signs around every length the caption cuts.
std::vector<double> SomeResults() {
  // A fixed seed, so that a failing number turns up again on the next run.
  std::mt19937_64 random(20261220);
  std::vector<double> numbers;
  for (int i = 0; i < 100'000; ++i) {
    double number = 0;
    const std::uint64_t bits = random();
    std::memcpy(&number, &bits, sizeof number);
    // About one pattern in 2048 is an infinity or NaN, which is no result to format.
    if (std::isfinite(number)) {
      numbers.push_back(number);
    }
  }
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  for (int exponent = -20; exponent <= 20; ++exponent) {
    for (int i = 0; i < 1000; ++i) {
      // Random bit patterns mostly fall far outside this range, so a thousand numbers for each
      // power of ten cover the lengths where plain digits give way to an exponent.
      numbers.push_back(mantissa(random) * std::pow(10.0, exponent));
    }
  }
  return numbers;
}

// Every result text: a caption of at most 14 characters that reads as the
// number, cut and not rounded, and the same texts when formatted again.
TEST(ReadoutFormat, ResultsFitAndAreStable) {
  for (const double number : SomeResults()) {
    std::string entry = NumberToText(number);
    std::string caption;
    FormatReadout(entry, caption);
    // NumberToText already writes the normal form, so formatting must leave it alone.
    ASSERT_EQ(entry, NumberToText(number)) << "number " << entry;
    ASSERT_LE(caption.size(), 14u) << "entry text " << entry;
    const std::optional<double> shown = TextToNumber(caption);
    ASSERT_TRUE(shown) << "entry text " << entry << ", caption " << caption;
    // The caption is measured against the entry's 15-digit value, not the number itself: rounding
    // to 15 digits may already have moved the entry away from zero.
    const double value = *TextToNumber(entry);
    // The shortest cut, a negative number with a three-digit exponent, keeps six decimals, as in
    // -1.234567E+100. What it loses is below 1E-6 of the value.
    ASSERT_LE(std::abs(*shown - value), 1E-6 * std::abs(value)) << "entry text " << entry << ", caption " << caption;
    // Cutting can only move a number towards zero; a rounded caption could exceed the value.
    ASSERT_LE(std::abs(*shown), std::abs(value)) << "entry text " << entry << ", caption " << caption;
    const std::string first_caption = caption;
    FormatReadout(entry, caption);
    ASSERT_EQ(entry, NumberToText(number)) << "again, number " << entry;
    ASSERT_EQ(caption, first_caption) << "again, entry text " << entry;
  }
}

}  // namespace
}  // namespace deskcalc
