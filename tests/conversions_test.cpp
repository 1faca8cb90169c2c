/*
 * Checks the conversions between stored values and the Polish words shown for them: dates, months,
 * class levels, grades and behaviour marks. The tests feed tables of inputs to static functions,
 * so they share no state and can run in any order. Many rows pin the edges, where the functions
 * differ: some clamp a number to their table, some give an empty text or 0, and some return the
 * input unchanged. Rows with Polish letters in odd places make sure that positions are counted in
 * characters and not in UTF-8 bytes.
 */
#include "store/conversions.h"

#include <gtest/gtest.h>

#include <string>

namespace cenzurka {
namespace {

using C = TConversionFunctions;

struct TextCase {
  std::string input;
  std::string expected;
};

TEST(ConversionsTest, YearOfIsoDateTakesFirstFourCharacters) {
  // "żółć" is four characters in eight bytes; cutting after four bytes would leave "żó". Text
  // shorter than four characters comes back whole.
  const TextCase cases[] = {{"2005-03-07", "2005"}, {"20", "20"}, {"", ""}, {"żółć-01-02", "żółć"}};
  for (const auto& c : cases) {
    EXPECT_EQ(C::yearOfIsoDate(c.input), c.expected) << c.input;
  }
}

TEST(ConversionsTest, IsoDateToDayMonth) {
  // Works from the end of the text: the last five characters of "2005-03-07" are "03-07", giving
  // month 03 and day "07". That is why "03-07" without a year works too. A month outside 1 to 12
  // is dropped together with its space, leaving the day.
  const TextCase cases[] = {
      {"2005-03-07", "07 marca"},
      {"2005-12-31", "31 grudnia"},
      {"2005-09-01", "01 września"},
      {"2005-13-07", "07"},
      {"2005-00-07", "07"},
      {"03-07", "07 marca"},
      // Characters, not bytes: the last five are "ą1-ść".
      {"xx-ą1-ść", "ść"},
      {"7", "7"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(C::isoDateToDayMonth(c.input), c.expected) << c.input;
  }
}

TEST(ConversionsTest, DayMonthAndYearToIsoDate) {
  struct Case {
    std::string dayMonth;
    std::string year;
    std::string expected;
  };
  // Letter case and extra spaces don't matter, but the month must be in the genitive. "marzec" is
  // not recognised and is left out, so in "2005-07" the 07 is the day, not July.
  const Case cases[] = {
      {"7 marca", "2005", "2005-03-07"},
      {"7 Marca", "2005", "2005-03-07"},
      {"07 marca", "2005", "2005-03-07"},
      {"5 WRZEŚNIA", "2010", "2010-09-05"},
      {"12 października", "2020", "2020-10-12"},
      {"7   marca  ", "2005", "2005-03-07"},
      {"7 marzec", "2005", "2005-07"},
      {"7", "2005", "2005-07"},
      // A one-character day is padded even when that character takes two bytes.
      {"ś marca", "2005", "2005-03-0ś"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(C::dayMonthYearToIsoDate(c.dayMonth, c.year), c.expected) << c.dayMonth;
  }
}

TEST(ConversionsTest, TypedDayMonthToWords) {
  // Converts just a one- or two-character day, one space and a two-digit month; other shapes come
  // back unchanged. A month of the right shape but out of range is lost instead: "12 13" becomes
  // "12".
  const TextCase cases[] = {
      {"12 05", "12 maja"}, {"5 03", "5 marca"}, {"05 12", "05 grudnia"}, {"12 13", "12"},
      {"12 00", "12"},      {"5-12", "5-12"},    {"1205", "1205"},        {"12 5", "12 5"},
      {"12 051", "12 051"}, {" 5 03", " 5 03"},  {"ab cd", "ab cd"},      {"", ""},
      {"5 0ą", "5 0ą"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(C::typedDayMonthToWords(c.input), c.expected) << c.input;
  }
}

TEST(ConversionsTest, LevelWordClampsToTheTable) {
  const std::pair<int, std::string> cases[] = {
      {-1, "zerowej"}, {0, "zerowej"},    {1, "pierwszej"},   {5, "piątej"},
      {8, "ósmej"},    {9, "dziewiątej"}, {11, "jedenastej"}, {12, "jedenastej"},
  };
  for (const auto& [level, word] : cases) {
    EXPECT_EQ(C::levelWord(level), word) << level;
  }
}

TEST(ConversionsTest, LevelNumberComparesUpperCasedPolishText) {
  // Upper-casing has to cover Polish letters, or "Piątej" and "PIĄTEJ" would not meet. Spaces
  // aren't trimmed, and 0 stands both for "zerowej" and for an unknown word.
  const std::pair<std::string, int> cases[] = {
      {"Piątej", 5}, {"PIĄTEJ", 5},  {"ósmej", 8},   {"ÓSMEJ", 8}, {"Jedenastej", 11},
      {"piata", 0},  {"zerowej", 0}, {" piątej", 0}, {"", 0},      {"trzecia", 0},
  };
  for (const auto& [word, level] : cases) {
    EXPECT_EQ(C::levelNumber(word), level) << word;
  }
  // Starts at 1, because a result of 0 could not be told from a failed lookup.
  for (int level = 1; level <= 11; ++level) {
    EXPECT_EQ(C::levelNumber(C::levelWord(level)), level);
  }
  // Promotion of a class in its tenth year.
  EXPECT_EQ(C::levelWord(C::levelNumber("dziesiątej") + 1), "jedenastej");
}

TEST(ConversionsTest, GradeWordsBothWays) {
  const char* words[] = {"niedostateczny", "dopuszczający", "dostateczny",
                         "dobry",          "bardzo dobry",  "celujący"};
  for (int grade = 1; grade <= 6; ++grade) {
    EXPECT_EQ(C::gradeWord(grade), words[grade - 1]);
    EXPECT_EQ(C::gradeNumber(words[grade - 1]), grade);
  }
  // Outside 1 to 6 the word is empty, unlike levels and months, which clamp to the nearest entry.
  EXPECT_EQ(C::gradeWord(0), "");
  EXPECT_EQ(C::gradeWord(7), "");
}

TEST(ConversionsTest, GradeNumberTrimsOnlyBeforeABreak) {
  // Text before "<BR>" is cut out and trimmed, so "  bardzo dobry  <BR>uwaga" gives 5. Without a
  // break the whole text must match exactly, and one outer space is enough for 0.
  const std::pair<std::string, int> cases[] = {
      {"celujący<BR>z wyróżnieniem", 6},
      {"  bardzo dobry  <BR>uwaga", 5},
      {"dobry<BR>", 4},
      {" celujący", 0},
      {"celujący ", 0},
      {"Celujący", 0},
      {"<BR>dobry", 0},
      {"bardzo\u00a0dobry", 0},
      {"", 0},
  };
  for (const auto& [word, grade] : cases) {
    EXPECT_EQ(C::gradeNumber(word), grade) << word;
  }
}

TEST(ConversionsTest, BehaviourWordsAreExact) {
  const char* words[] = {"naganne", "nieodpowiednie", "poprawne",
                         "dobre",   "bardzo dobre",   "wzorowe"};
  for (int grade = 1; grade <= 6; ++grade) {
    EXPECT_EQ(C::behaviourWord(grade), words[grade - 1]);
    EXPECT_EQ(C::behaviourNumber(words[grade - 1]), grade);
  }
  EXPECT_EQ(C::behaviourWord(0), "");
  EXPECT_EQ(C::behaviourWord(7), "");
  // No case folding and no trimming here, in contrast to levelNumber, which ignores case.
  EXPECT_EQ(C::behaviourNumber("Wzorowe"), 0);
  EXPECT_EQ(C::behaviourNumber(" wzorowe"), 0);
  EXPECT_EQ(C::behaviourNumber("wzorowe "), 0);
}

TEST(ConversionsTest, MonthWordClampsToTheTable) {
  const std::pair<int, std::string> cases[] = {
      {-3, "stycznia"},     {0, "stycznia"}, {1, "stycznia"}, {9, "września"},
      {10, "października"}, {12, "grudnia"}, {13, "grudnia"},
  };
  for (const auto& [month, word] : cases) {
    EXPECT_EQ(C::monthWord(month), word) << month;
  }
}

TEST(ConversionsTest, PolishDateToIsoDate) {
  // The first ten characters are split by position into day, month and year, and the rest, such as
  // a time, is dropped. Neither the kind of separator nor the digits are checked. Fewer than ten
  // characters come back unchanged.
  const TextCase cases[] = {
      {"07-03-2005", "2005-03-07"},
      {"07.03.2005", "2005-03-07"},
      {"07-03-2005 12:30", "2005-03-07"},
      {"7-3-2005", "7-3-2005"},
      {"", ""},
      // Ten characters in more bytes are a date; nine characters in ten bytes are not.
      {"ąę-ść-2005", "2005-ść-ąę"},
      {"ą7-3-2005", "ą7-3-2005"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(C::polishDateToIsoDate(c.input), c.expected) << c.input;
  }
}

}  // namespace
}  // namespace cenzurka
