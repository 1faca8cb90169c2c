#include "store/typography.h"

#include <gtest/gtest.h>

#include <string>

namespace cenzurka {
namespace {

const std::string kN(kNbsp);

struct RuleCase {
  const char* text;
  TypographyWords words;
  std::string expected;
};

TEST(TypographyTest, AppliesTheRuleWithTheScanSemantics) {
  const RuleCase cases[] = {
      {"Jan i Maria", TypographyWords::Full, "Jan i" + kN + "Maria"},
      {"Zespół Szkół w Gdańsku", TypographyWords::Full, "Zespół Szkół w" + kN + "Gdańsku"},
      // No space precedes a word at the start; none follows one at the end.
      {"W Gdańsku", TypographyWords::Full, "W Gdańsku"},
      {"w domu i w szkole", TypographyWords::Full, "w domu i" + kN + "w szkole"},
      {"Ala i", TypographyWords::Full, "Ala i"},
      // A match turns the space before the next word into a non-breaking one.
      {"a i i b", TypographyWords::Full, "a i" + kN + "i b"},
      // Word order: "i" is replaced before "w" ...
      {"domu i w szkole", TypographyWords::Full, "domu i" + kN + "w szkole"},
      // ... and before "na", whose trailing space is still plain when its pass comes.
      {"a na i b", TypographyWords::Full, "a na" + kN + "i" + kN + "b"},
      {"Ala I kot", TypographyWords::Full, "Ala I kot"},
      {"wiw, ewa i", TypographyWords::Full, "wiw, ewa i"},
      {"x i y i z", TypographyWords::Full, "x i" + kN + "y i" + kN + "z"},
      {"walka między nami", TypographyWords::Full, "walka między" + kN + "nami"},
      {"stał pośród drzew", TypographyWords::Full, "stał pośród" + kN + "drzew"},
      {"szedł Pomiędzy domami", TypographyWords::Full, "szedł Pomiędzy" + kN + "domami"},
      {"list Oprócz mnie", TypographyWords::Full, "list Oprócz" + kN + "mnie"},
      {"dom nad rzeką", TypographyWords::Full, "dom nad" + kN + "rzeką"},
      // The short list stops at "o".
      {"dom nad rzeką", TypographyWords::Short, "dom nad rzeką"},
      {"spotkanie o szóstej", TypographyWords::Short, "spotkanie o" + kN + "szóstej"},
      {"Jan i Maria W Gdańsku", TypographyWords::Short, "Jan i" + kN + "Maria W Gdańsku"},
      {"", TypographyWords::Full, ""},
  };
  for (const RuleCase& c : cases) {
    EXPECT_EQ(applyTypography(c.text, c.words, kNbsp), c.expected) << c.text;
  }
}

TEST(TypographyTest, WritesTheGivenNonBreakingSpace) {
  EXPECT_EQ(applyTypography("a i w b", TypographyWords::Full, "&nbsp;"), "a i&nbsp;w b");
  EXPECT_EQ(applyTypography("a i b", TypographyWords::Short, "&#160;"), "a i&#160;b");
}

struct VariantCase {
  std::string (*variant)(std::string_view);
  const char* text;
  const char* expected;
};

TEST(TypographyTest, VariantsOfTheViewsAndPhrases) {
  const VariantCase cases[] = {
      {typographyForView, "Jan i&nbsp;Maria", "Jan i&nbsp;Maria"},
      {typographyForView, "a&nbsp;i b", "a i&nbsp;b"},
      {typographyForView, "dom nad rzeką", "dom nad&nbsp;rzeką"},
      {typographyForView, "&quot;x&quot; &amp; y^*", "\"x\" & y"},
      {typographyForView, "it&apos;s", "it's"},
      // "&quot;" is decoded before "&amp;", so an escaped entity text stays an entity text.
      {typographyForView, "&amp;quot;", "&quot;"},
      {typographyForView, "a &amp;lt; b", "a &lt; b"},
      {typographyForSharedEditor, "Jan i Maria", "Jan i&nbsp;Maria"},
      {typographyForSharedEditor, "dom nad rzeką", "dom nad rzeką"},
      {typographyForSharedEditor, "&quot;a&quot; &amp; b*^ it&apos;s", "&quot;a&quot; & b it's"},
      {typographyForPhrase, "Jan i Maria", "Jan i&#160;Maria"},
      {typographyForPhrase, "dom nad rzeką", "dom nad rzeką"},
      {typographyForPhrase, "uczeń &amp; ^", "uczeń &amp; ^"},
  };
  for (const VariantCase& c : cases) {
    EXPECT_EQ(c.variant(c.text), c.expected) << c.text;
  }
}

}  // namespace
}  // namespace cenzurka
