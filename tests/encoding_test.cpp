#include "store/encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace cenzurka {
namespace {

// The Polish letters and their Windows-1250 bytes.
constexpr std::string_view kPolishUtf8 = "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ€„”";
constexpr std::string_view kPolishCp1250 =
    "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF\x80\x84\x94";

TEST(EncodingTest, PolishLettersBothWays) {
  EXPECT_EQ(utf8ToCp1250(kPolishUtf8), kPolishCp1250);
  EXPECT_EQ(cp1250ToUtf8(kPolishCp1250), kPolishUtf8);
  EXPECT_EQ(cp1250ToUtf8(""), "");
}

TEST(EncodingTest, WhatCannotBeConvertedBecomesOneQuestionMarkAndTheRestSurvives) {
  const std::pair<std::string, std::string> toCp1250[] = {
      {"a日本b", "a??b"},             // no Windows-1250 form
      {"x\xF0\x9F\x98\x80y", "x?y"},  // four-byte character
      {"a\xFF"
       "b",
       "a?b"},             // not UTF-8
      {"a\xC4", "a?"},     // cut off at the end
      {"\xC4z", "?z"},     // lead byte without its continuation
      {"\xC0\x80", "??"},  // overlong form
  };
  for (const auto& [input, expected] : toCp1250) {
    EXPECT_EQ(utf8ToCp1250(input), expected) << input;
  }
  // Bytes Windows-1250 leaves undefined.
  EXPECT_EQ(cp1250ToUtf8("a\x81\x83\x88\x90\x98z"), "a?????z");
}

TEST(EncodingTest, LongTextConvertsWhole) {
  std::string utf8;
  std::string cp1250;
  std::string back;
  for (int i = 0; i < 5000; ++i) {
    utf8 += "żółw\xE2\x9C\x93 ";  // a tick has no Windows-1250 form
    cp1250 += "\xBF\xF3\xB3w? ";
    back += "żółw? ";
  }
  EXPECT_EQ(utf8ToCp1250(utf8), cp1250);
  EXPECT_EQ(cp1250ToUtf8(cp1250), back);
}

TEST(EncodingTest, UpperPolish) {
  EXPECT_EQ(upperPolish("zażółć gęślą jaźń"), "ZAŻÓŁĆ GĘŚLĄ JAŹŃ");
  EXPECT_EQ(upperPolish("Piątej 5"), "PIĄTEJ 5");
  EXPECT_EQ(upperPolish(""), "");
}

}  // namespace
}  // namespace cenzurka
