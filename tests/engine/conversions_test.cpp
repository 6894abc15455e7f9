// Number <-> text conversions: the same texts as C's "%.15G" and strtod in
// the C locale, whatever locale the user runs in.
#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <random>
#include <string>
#include <vector>

#include "engine/conversions.h"
#include "tests/engine/key_sequence.h"

namespace deskcalc {
namespace {

// The references are C's own conversions in the C locale, whatever locale the
// tests run under: in a comma locale printf would write "0,5".
class InCLocale final {
 public:
  // c_ is declared before previous_ and so is set first, as uselocale(c_) needs it. uselocale
  // changes the calling thread's locale and returns the one it replaces.
  InCLocale() : c_(newlocale(LC_ALL_MASK, "C", nullptr)), previous_(uselocale(c_)) {}
  ~InCLocale() {
    // The old locale goes back in force first, since a locale must not be freed while in use.
    uselocale(previous_);
    freelocale(c_);
  }
  // A copy would free the same locale twice.
  InCLocale(const InCLocale&) = delete;
  InCLocale& operator=(const InCLocale&) = delete;

 private:
  locale_t c_;
  locale_t previous_;
};

std::string PrintfText(double number) {
  const InCLocale c;
  // 64 is ample: the longest text, such as -1.23456789012345E-308, has 22 characters.
  char text[64];
  std::snprintf(text, sizeof text, "%.15G", number);
  return text;
}

double StrtodValue(const std::string& text) {
  const InCLocale c;
  return std::strtod(text.c_str(), nullptr);
}

// Doubles over every magnitude: random bit patterns, random mantissas at
// every power of ten, integers, powers of ten and the edges of exponent form.
std::vector<double> ManyNumbers() {
  // A fixed seed gives the same bit patterns on each run, so a failure can be repeated.
  std::mt19937_64 random(1220);
  std::vector<double> numbers;
  for (int i = 0; i < 200'000; ++i) {
    double number = 0;
    const std::uint64_t bits = random();
    std::memcpy(&number, &bits, sizeof number);
    if (std::isfinite(number)) {
      numbers.push_back(number);
    }
  }
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  // The low end underflows to zero and the high end can overflow to infinity: 1E-330 is 0, and 5
  // times 1E+308 is infinite. The infinities are erased further down; the zeros stay.
  for (int exponent = -330; exponent <= 308; ++exponent) {
    for (int i = 0; i < 50; ++i) {
      numbers.push_back(mantissa(random) * std::pow(10.0, exponent));
    }
    const double power = std::pow(10.0, exponent);
    numbers.insert(numbers.end(), {power, std::nextafter(power, 0.0), std::nextafter(power, HUGE_VAL)});
  }
  for (int i = -2000; i <= 2000; ++i) {
    numbers.push_back(i);
  }
  for (int i = 0; i < 20'000; ++i) {
    // These integers run to 19 digits, more than the 15 a text holds, so they test rounding.
    numbers.push_back(static_cast<double>(static_cast<std::int64_t>(random())));
    numbers.push_back(static_cast<double>(random() % 10'000'000'000'000'000ULL));
  }
  // %.15G changes to exponent form below 0.0001 and from 1E+15, judged after rounding:
  // 999999999999999.4 stays 999999999999999 while 999999999999999.5 becomes 1E+15.
  numbers.insert(numbers.end(), {1E-05, 0.0001, 0.000099999999999999995, 0.0000999999999999999,
                                 99999999999999.9, 1E+14, 999999999999999.0, 999999999999999.4,
                                 999999999999999.5, 1E+15, 1E+100, 1E-100, 1E-99,
                                 DBL_MAX, DBL_MIN, DBL_TRUE_MIN, 0.1, 1.0 / 3.0, 2.0 / 3.0});
  std::erase_if(numbers, [](double number) { return !std::isfinite(number); });
  const std::size_t positives = numbers.size();
  for (std::size_t i = 0; i < positives; ++i) {
    numbers.push_back(-numbers[i]);
  }
  return numbers;
}

TEST(NumberToText, WritesWhatPrintfWrites) {
  for (const double number : ManyNumbers()) {
    // Zeros are left out because printf writes -0.0 as "-0", where NumberToText writes "0".
    if (number == 0) {
      continue;
    }
    ASSERT_EQ(NumberToText(number), PrintfText(number)) << "number " << PrintfText(number);
  }
}

TEST(NumberToText, ShapesTheReadoutReliesOn) {
  EXPECT_EQ(NumberToText(0.0), "0");
  EXPECT_EQ(NumberToText(-0.0), "0");
  EXPECT_EQ(NumberToText(9), "9");
  EXPECT_EQ(NumberToText(-3.5), "-3.5");
  EXPECT_EQ(NumberToText(1E+15), "1E+15");
  EXPECT_EQ(NumberToText(1.5E-07), "1.5E-07");
  EXPECT_EQ(NumberToText(1E+100), "1E+100");
  // Fifteen digits fit as they stand; a sixteenth is rounded away and brings the exponent form.
  EXPECT_EQ(NumberToText(123456789012345.0), "123456789012345");
  EXPECT_EQ(NumberToText(1234567890123456.0), "1.23456789012346E+15");
  EXPECT_EQ(NumberToText(1.0 / 3.0), "0.333333333333333");
}

TEST(TextToNumber, ReadsWrittenTextsAsStrtodDoes) {
  for (const double number : ManyNumbers()) {
    const std::string text = NumberToText(number);
    const std::optional<double> read = TextToNumber(text);
    // The reference is strtod of the same text, not number itself, since 15 digits do not tell
    // every double apart.
    const double expected = StrtodValue(text);
    ASSERT_TRUE(read) << "text " << text;
    if (std::isinf(expected)) {
      // Only the largest doubles round up past the range: DBL_MAX is written
      // "1.79769313486232E+308", which no double holds, and reads as DBL_MAX.
      ASSERT_GT(std::abs(number), 1.797693134862315E+308) << "text " << text;
      ASSERT_EQ(*read, std::copysign(DBL_MAX, number)) << "text " << text;
      continue;
    }
    ASSERT_EQ(*read, expected) << "text " << text;
  }
}

// Entry texts: optional "-", digits, the point, digits, in every length.
TEST(TextToNumber, ReadsTypedTextsAsStrtodDoes) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> digit(0, 9);
  for (int i = 0; i < 100'000; ++i) {
    const std::size_t length = 1 + random() % 40;
    std::string text = random() % 2 ? "-" : "";
    for (std::size_t k = 0; k < length; ++k) {
      text += static_cast<char>('0' + digit(random));
    }
    // The point goes in 0 to length digits from the end, so it cannot land before the minus sign:
    // "-123" gives anything from "-.123" to "-123.".
    text.insert(text.size() - random() % (length + 1), ".");
    const std::optional<double> read = TextToNumber(text);
    ASSERT_TRUE(read) << "text " << text;
    ASSERT_EQ(*read, StrtodValue(text)) << "text " << text;
  }
}

TEST(TextToNumber, LongAndTinyTexts) {
  EXPECT_EQ(TextToNumber(std::string(300, '9') + "."), StrtodValue(std::string(300, '9')));
  EXPECT_EQ(TextToNumber(std::string(400, '0') + "1."), 1.0);
  EXPECT_EQ(TextToNumber("1.7976931348623157E+308"), DBL_MAX);
  EXPECT_EQ(TextToNumber("4.94065645841247E-324"), DBL_TRUE_MIN);
  // The smallest double is about 4.94E-324. 3E-324 lies above half of it and rounds up to it;
  // 2.4E-324 below lies under half and rounds to zero.
  EXPECT_EQ(TextToNumber("3E-324"), DBL_TRUE_MIN);
  const std::string subnormal = "0." + std::string(315, '0') + "123";
  EXPECT_EQ(TextToNumber(subnormal), StrtodValue(subnormal));

  // Too small for a double: the nearest double, zero with the text's sign.
  for (const std::string& tiny : {std::string("2.4E-324"), std::string("1E-400"),
                                  "0." + std::string(330, '0') + "1",
                                  "-0." + std::string(2000, '0') + "9"}) {
    const std::optional<double> read = TextToNumber(tiny);
    ASSERT_TRUE(read) << "text " << tiny;
    EXPECT_EQ(*read, 0.0) << "text " << tiny;
    // -0.0 equals 0.0, so the sign needs a check of its own.
    EXPECT_EQ(std::signbit(*read), tiny.front() == '-') << "text " << tiny;
  }
}

// Past the largest double, up to its 15-digit text: the largest double, with the sign.
TEST(TextToNumber, ReadsUpToTheLargestWrittenDoubleAsTheLargestDouble) {
  const std::string zeros(294, '0');  // 15 digits and these make 309: the 1E+308 range
  // The limit goes by value, not by spelling: leading zeros, trailing zeros and a shifted point
  // with a matching exponent change nothing. The last text has 309 digits before its point and
  // lies just under the limit.
  for (const std::string& text :
       {std::string("1.79769313486232E+308"), std::string("1.7976931348623159E+308"),
        std::string("1.797693134862319999E+308"), std::string("0017.9769313486232E+307"),
        std::string("0.179769313486232E+309"), std::string("1.797693134862320000000E+308"),
        "179769313486232" + zeros + ".", "179769313486232" + zeros + ".000",
        "179769313486231999" + zeros.substr(3) + ".9"}) {
    for (const bool negative : {false, true}) {
      const std::string signed_text = (negative ? "-" : "") + text;
      const std::optional<double> read = TextToNumber(signed_text);
      ASSERT_TRUE(read) << "text " << signed_text.substr(0, 40);
      EXPECT_EQ(*read, negative ? -DBL_MAX : DBL_MAX) << "text " << signed_text.substr(0, 40);
    }
  }
}

TEST(TextToNumber, FailsBeyondTheRangeOfADouble) {
  const std::string zeros(294, '0');
  // Several of these lie just past the limit: a single 1 behind the zeros is enough, as is one
  // more digit before the point. The exponent of twenty nines does not fit 64 bits and must still
  // count as too large.
  for (const std::string& huge : {std::string(310, '9'), std::string(310, '1') + ".",
                                 "-" + std::string(5000, '5') + ".5", std::string("1.8E+308"),
                                 std::string("1E+400"), std::string("-1E+99999999999999999999"),
                                 std::string("1.79769313486233E+308"),
                                 std::string("1.797693134862320000001E+308"),
                                 std::string("-1.79769313486232E+309"),
                                 "179769313486232" + zeros + "1.", "179769313486232" + zeros + ".01",
                                 "179769313486232" + zeros + "0."}) {
    EXPECT_FALSE(TextToNumber(huge)) << "text of " << huge.size() << " characters: "
                                     << huge.substr(0, 30);
  }
}

TEST(TextToNumber, FailsOnEveryOtherShape) {
  // strtod would take some of these, such as " 1", "+1", "1e5", "inf" and "0x10"; TextToNumber
  // must not. An exponent needs a capital E and a sign, so "1E5" fails where "1E+15" reads.
  for (const char* text : {"", "-", ".", "-.", " 1", "1 ", "+1", "--1", "1-", "1..2", "1.5.",
                           "1,5", "1e5", "1E5", "1E", "1E+", "E+05", "1E+5.", "1E+-5", "inf",
                           "-inf", "nan", "INF", "0x10", "1x", "٣"}) {
    EXPECT_FALSE(TextToNumber(text)) << "text \"" << text << "\"";
  }
}

TEST(FormatZero, WritesZeroWithThePoint) {
  EXPECT_EQ(FormatZero("0."), "0.");
  EXPECT_EQ(FormatZero("-0."), "-0.");
  EXPECT_EQ(FormatZero("."), DecimalSeparatorText());
  EXPECT_EQ(DecimalSeparatorText(), ".");
}

// Sets the first installed locale with a decimal comma for one test. Under ctest the
// tests bring their own (DESKCALC_COMMA_LOCALE names it, made into LOCPATH), and
// then not finding it is a failure; run by hand, a machine without one skips.
class CommaLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* own = std::getenv("DESKCALC_COMMA_LOCALE");
    // The tests' own locale comes first; own is null when the variable is unset and is then passed
    // over.
    for (const char* name : {own, "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE"}) {
      // A name that can be set is not enough: the locale's point must really be a comma.
      if (name != nullptr && std::setlocale(LC_ALL, name) != nullptr &&
          std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
        return;
      }
    }
    // A candidate without a comma may still be in force from the loop.
    std::setlocale(LC_ALL, "C");
    if (own != nullptr) FAIL() << "the tests' own locale " << own << " with a decimal comma cannot be set";
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  }
  // setlocale acts on the whole process and would otherwise carry over into later tests.
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(CommaLocale, ConversionsAndReadoutKeepThePoint) {
  EXPECT_EQ(NumberToText(1.5), "1.5");
  EXPECT_EQ(NumberToText(-1.25E-07), "-1.25E-07");
  EXPECT_EQ(NumberToText(1234567.0), "1234567");
  EXPECT_EQ(TextToNumber("1.5"), 1.5);
  EXPECT_EQ(TextToNumber("2.5E+20"), 2.5E+20);
  EXPECT_FALSE(TextToNumber("1,5"));
  EXPECT_EQ(FormatZero("0."), "0.");

  // The whole calculator runs under the comma locale here: 1.5 + 2.25 must show 3.75.
  testing::Session session("1 . 5 + 2 . 2 5 =");
  EXPECT_EQ(session.calculator.Caption(), "3.75");
  // The caption holds 12 digits of a third, where NumberToText gives 15.
  testing::Session division("1 / 3 =");
  EXPECT_EQ(division.calculator.Caption(), "0.333333333333");
}

}  // namespace
}  // namespace deskcalc
