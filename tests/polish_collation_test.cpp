/*
 * Checks the Polish string order through its two entry points, lessPolish on single pairs and
 * sortPolish on whole lists. Hand-picked pairs and a short list of file names pin the expected
 * order, while seeded random names compare the two functions with each other. Each test builds its
 * own data, so no state passes between them.
 */
#include "store/polish_collation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace cenzurka {
namespace {

TEST(PolishCollationTest, PolishAlphabeticalOrder) {
  const std::pair<std::string, std::string> lessThan[] = {
      {"cyrk", "ćma"},         {"ćma", "dom"},
      {"Lublin", "Łódź"},      {"łysy", "Mazur"},
      {"ewa", "Ęła"},          {"Oskar", "Ósmy"},
      {"Szymański", "Śliwa"},  {"Zyta", "Źrebak"},
      {"Źrebak", "Żak"},       {"Kowalska Anna", "kowalski Jan"},
      {"nowak", "Nowakowski"}, {"Aleksander", "ąb"},
  };
  // Both directions are checked, so a comparison that ties two names, or is true both ways, fails
  // too.
  for (const auto& [a, b] : lessThan) {
    EXPECT_TRUE(lessPolish(a, b)) << a << " < " << b;
    EXPECT_FALSE(lessPolish(b, a)) << b << " < " << a;
  }
}

TEST(PolishCollationTest, NamesDifferingOnlyInCaseKeepOneOrder) {
  // Exactly one of the two calls must be true. If names differing only in case tied, std::sort
  // could leave them either way round and the result would follow the input order.
  EXPECT_NE(lessPolish("adam", "Adam"), lessPolish("Adam", "adam"));
  EXPECT_FALSE(lessPolish("Adam", "Adam"));
  // Case does not outweigh letters: both "adam"s come before "Adamczyk".
  EXPECT_TRUE(lessPolish("adam", "Adamczyk"));
  EXPECT_TRUE(lessPolish("Adam", "adamczyk"));

  std::vector<std::string> names = {"adam", "Bogdan", "Adam", "ADAM", "bogdan"};
  std::vector<std::string> first = names;
  sortPolish(first);
  // The seed is fixed, so a failing shuffle can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    std::shuffle(names.begin(), names.end(), random);
    std::vector<std::string> again = names;
    sortPolish(again);
    EXPECT_EQ(again, first);
  }
  // Only the group is pinned: the three spellings of "adam" fill the first three places, in
  // whatever order among themselves.
  EXPECT_TRUE(std::is_permutation(first.begin(), first.begin() + 3,
                                  std::vector<std::string>{"adam", "Adam", "ADAM"}.begin()));
}

TEST(PolishCollationTest, SortAgreesWithComparison) {
  // sortPolish sorts by collation keys; lessPolish compares directly. They must agree.
  const std::vector<std::string> letters = {"a", "ą", "A", "Ą", "c", "ć", "Ć", "l", "ł", "Ł",
                                            "o", "ó", "s", "ś", "z", "ź", "ż", "Ż", " ", "-"};
  std::mt19937 random(42);
  std::uniform_int_distribution<std::size_t> pick(0, letters.size() - 1);
  std::uniform_int_distribution<int> length(0, 6);
  std::vector<std::string> names;
  for (int i = 0; i < 3000; ++i) {
    std::string name;
    // Zero draws give an empty name, so empty strings can take part in the sort as well.
    for (int n = length(random); n > 0; --n) {
      name += letters[pick(random)];
    }
    names.push_back(name);
  }
  std::vector<std::string> byComparison = names;
  std::sort(byComparison.begin(), byComparison.end(),
            [](const std::string& a, const std::string& b) { return lessPolish(a, b); });
  sortPolish(names);
  EXPECT_EQ(names, byComparison);
}

TEST(PolishCollationTest, SortsAClassList) {
  std::vector<std::string> names = {"Żak Piotr.xml", "Łukasik Ewa.xml",  "Lis Adam.xml",
                                    "ćwik Ola.xml",  "Cybulski Jan.xml", "Śliwa Zofia.xml",
                                    "Sowa Anna.xml", "Ziółko Ida.xml"};
  sortPolish(names);
  EXPECT_EQ(names, (std::vector<std::string>{"Cybulski Jan.xml", "ćwik Ola.xml", "Lis Adam.xml",
                                             "Łukasik Ewa.xml", "Sowa Anna.xml", "Śliwa Zofia.xml",
                                             "Ziółko Ida.xml", "Żak Piotr.xml"}));
}

}  // namespace
}  // namespace cenzurka
