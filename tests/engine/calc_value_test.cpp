// How a calculator value reads as a number and as a text.
#include <gtest/gtest.h>

#include "engine/calc_value.h"

namespace deskcalc {
namespace {

TEST(CalcValue, ReadsAsNumberAndText) {
  const CalcValue empty;
  EXPECT_EQ(empty.AsNumber(), 0.0);
  EXPECT_EQ(empty.AsText(), "");

  const CalcValue number(2.5E+20);
  EXPECT_EQ(number.AsNumber(), 2.5E+20);
  EXPECT_EQ(number.AsText(), "2.5E+20");

  const CalcValue typed(std::string_view("-12.50"));
  EXPECT_EQ(typed.AsNumber(), -12.5);
  EXPECT_EQ(typed.AsText(), "-12.50") << "a text reads back unchanged";

  // A lone minus sign reads as the number 0, which EXPECT_FALSE takes as false.
  EXPECT_FALSE(CalcValue(std::string_view("-")).AsNumber());
}

TEST(CalcValue, TextsCompareExactlyAndNeverEqualNumbers) {
  EXPECT_EQ(CalcValue(std::string_view("5.")), CalcValue(std::string_view("5.")));
  // Texts compare by their characters, so "5." and "5" differ although both spell five.
  EXPECT_NE(CalcValue(std::string_view("5.")), CalcValue(std::string_view("5")));
  EXPECT_NE(CalcValue(std::string_view("5")), CalcValue(5.0));
  // Assignment changes the kind along with the content: the number 3 becomes the text "7", then a
  // number again.
  CalcValue value(3.0);
  value = std::string_view("7");
  EXPECT_EQ(value, CalcValue(std::string_view("7")));
  value = 7.0;
  EXPECT_TRUE(value.IsNumber());
}

}  // namespace
}  // namespace deskcalc
