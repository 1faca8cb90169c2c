/*
 * Compares jsonString with exact expected JSON, quotes included, for empty, Polish, quoted and
 * control-character text.
 */
#include "store/json_string.h"

#include <gtest/gtest.h>

namespace cenzurka {
namespace {

TEST(JsonString, EscapesWhatJsonForbidsRawAndKeepsPolishLetters) {
  // Texts holding control bytes carry an explicit length, since a plain C string would end
  // "zero\0bajt" at 4 bytes instead of 9.
  const struct {
    std::string text;
    std::string json;
  } cases[] = {
      {"", "\"\""},
      {"Źdźbło żółć", "\"Źdźbło żółć\""},
      {"cudzysłów \" i \\", "\"cudzysłów \\\" i \\\\\""},
      {"a\nb\rc\td", "\"a\\nb\\rc\\td\""},
      {std::string("\x01\x1f", 2), "\"\\u0001\\u001f\""},
      {std::string("zero\0bajt", 9), "\"zero\\u0000bajt\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(jsonString(c.text), c.json) << c.text;
  }
}

}  // namespace
}  // namespace cenzurka
