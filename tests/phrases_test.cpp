// Phrase lists of descriptive assessments: the line format, the operations on group files, the
// start-up migrations and the merge of restored lists.
#include "filling/phrases.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/atomic_file.h"
#include "store/encoding.h"
#include "store/paths.h"
#include "support/temp_data_root.h"

namespace cenzurka::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// The reading test compares all the items with the split line; the storage test uses only
// items[0], as the expected stored text.
struct LineCase {
  std::string line;
  std::vector<std::string> items;
};

TEST(PhraseLineTest, ItemsFollowTheReadingRule) {
  // A semicolon inside a closed pair of quotes or apostrophes does not split. An apostrophe that
  // never closes takes the rest of the line, so the O'Brien line stays one item with its
  // semicolons. Items are trimmed and empty ones dropped: ";;a;;b;" gives "a" and "b".
  const LineCase cases[] = {
      {"Ładnie czyta; 2;wszystkie;", {"Ładnie czyta", "2", "wszystkie"}},
      {"Czyta \"głośno; wyraźnie\";1;pierwsze;", {"Czyta \"głośno; wyraźnie\"", "1", "pierwsze"}},
      {"Lubi 'rock;roll' i jazz;0;drugie;", {"Lubi 'rock;roll' i jazz", "0", "drugie"}},
      {"O'Brien czyta;2;wszystkie;", {"O'Brien czyta;2;wszystkie;"}},
      {";;a;;b;", {"a", "b"}},
      {"   ;  ;", {}},
      {"", {}},
  };
  for (const LineCase& c : cases) {
    EXPECT_EQ(phraseLineItems(c.line), c.items) << c.line;
  }
}

TEST(PhraseLineTest, OnlyLinesOfThreeItemsBecomeRecords) {
  // The parser takes Windows-1250 bytes, hence the conversion. The last line has no line break and
  // must still be read.
  const std::string bytes = utf8ToCp1250(
      "Ładnie czyta; 2;wszystkie;\r\n"
      "O'Brien czyta;2;wszystkie;\r\n"
      "za mało;2;\r\n"
      "za;dużo;2;wszystkie;\r\n"
      "Pięknie śpiewa;0;trzecie;");
  // Two of the five lines remain. The others split into one, two and four items, and a record
  // needs exactly three.
  EXPECT_THAT(TCsvFrazy::parse(bytes).records,
              ElementsAre(TFraza{"Ładnie czyta", "2", "wszystkie"},
                          TFraza{"Pięknie śpiewa", "0", "trzecie"}));
}

TEST(PhraseLineTest, StorageKeepsEveryPhraseReadable) {
  // A line break becomes one space, a semicolon a comma, and an unpaired apostrophe the
  // typographic ’, which the reader does not treat as a quote. The closed pair around "Pana
  // Tadeusza" is kept.
  const LineCase cases[] = {
      {"Chętnie\r\npomaga", {"Chętnie pomaga"}},
      {"Czyta; pisze", {"Czyta, pisze"}},
      {"  O'Brien pisze ", {"O’Brien pisze"}},
      {"Lubi \"Pana Tadeusza\" i 'x", {"Lubi \"Pana Tadeusza\" i ’x"}},
      {"\r\n ", {""}},
  };
  for (const LineCase& c : cases) {
    const std::string stored = phraseForStorage(c.line);
    EXPECT_EQ(stored, c.items[0]);
    // An empty phrase is left out because the reader drops empty items: ";2;wszystkie;" would give
    // two items, not three.
    if (!stored.empty()) {
      EXPECT_THAT(phraseLineItems(stored + ";2;wszystkie;"), ElementsAre(stored, "2", "wszystkie"));
    }
  }
}

class PhraseGroupsTest : public ::testing::Test {
 protected:
  fs::path frazy(std::string_view name) const { return root_.path() / "frazy" / fsPath(name); }

  // Returns the raw file text as UTF-8, so that the tests can check line endings and field order,
  // which a loaded group does not show.
  std::string fileText(std::string_view name) const {
    std::string bytes;
    EXPECT_TRUE(readWholeFile(frazy(name), bytes));
    return cp1250ToUtf8(bytes);
  }

  TempDataRoot root_;
};

// A record read from a damaged line (an item whose quote never closes and so took the rest of
// the line) is saved so that it reads back, and the file no longer changes from save to save.
TEST_F(PhraseGroupsTest, ADamagedRecordSavesIntoALineThatReadsBack) {
  // In the first line the quote after "ą" never closes, so the third item takes ";1;pierwsze;"
  // with it. That still makes three items, and so a record. The second line has a closed pair and
  // splits normally.
  const TCsvFrazy damaged = TCsvFrazy::parse(
      utf8ToCp1250("Ładnie czyta;2>x;z ą\";1;pierwsze;\r\nCzyta \"a;b\";1;x;\r\n"));
  ASSERT_THAT(damaged.records, ElementsAre(TFraza{"Ładnie czyta", "2>x", "z ą\";1;pierwsze;"},
                                           TFraza{"Czyta \"a;b\"", "1", "x"}));
  const fs::path file = frazy("grupa.csv");
  // No addPhrase call has created the folder in this test, so it is made by hand.
  fs::create_directories(file.parent_path());
  ASSERT_TRUE(damaged.save(file));
  const std::string first = fileText("grupa.csv");
  const TCsvFrazy again = TCsvFrazy::load(file);
  // Saving turned the lone quote into ” and the swallowed semicolons into commas, so the line
  // splits into three again. The semicolon in "a;b" is protected by its quotes and stays.
  EXPECT_THAT(again.records, ElementsAre(TFraza{"Ładnie czyta", "2>x", "z ą”,1,pierwsze,"},
                                         TFraza{"Czyta \"a;b\"", "1", "x"}));
  ASSERT_TRUE(again.save(file));
  EXPECT_EQ(fileText("grupa.csv"), first);
}

TEST_F(PhraseGroupsTest, AddWritesWindows1250LinesAndCreatesTheGroup) {
  // The last two arguments are written in the opposite order: "pierwsze", "1" becomes "1;pierwsze"
  // in the file.
  ASSERT_TRUE(addPhrase("zachowanie", "Pięknie\r\nśpiewa", "pierwsze", "1"));
  ASSERT_TRUE(addPhrase("zachowanie", "Ładnie czyta", "wszystkie", "2"));
  ASSERT_TRUE(addPhrase("Czytanie: \"a/b\"", "Czyta", "drugie", "0"));

  std::string bytes;
  ASSERT_TRUE(readWholeFile(frazy("zachowanie.csv"), bytes));
  EXPECT_EQ(bytes, utf8ToCp1250("Pięknie śpiewa;1;pierwsze;\r\nŁadnie czyta;2;wszystkie;\r\n"));
  // The colon, quotes and slash of the group name each become an underscore in the file name, and
  // the group is listed under that changed name.
  EXPECT_THAT(listGroups(), ElementsAre("Czytanie_ _a_b_", "zachowanie"));
  // The text is blank once trimmed, and a line without a phrase could not be read back as a
  // record.
  EXPECT_FALSE(addPhrase("zachowanie", " \r\n", "wszystkie", "2"));
}

TEST_F(PhraseGroupsTest, EditReplacesInPlaceOrMovesToTheNewGroup) {
  ASSERT_TRUE(addPhrase("a", "Pierwsza", "wszystkie", "2"));
  ASSERT_TRUE(addPhrase("a", "Druga", "wszystkie", "2"));

  // The old text finds the record. The new third and second fields follow, then the new text and
  // the target group. With the same group the record keeps its place.
  ASSERT_TRUE(editPhrase("a", "Druga", "trzecie", "0", "Druga\r\npoprawiona", "a"));
  EXPECT_THAT(loadGroup("a").records, ElementsAre(TFraza{"Pierwsza", "2", "wszystkie"},
                                                  TFraza{"Druga poprawiona", "0", "trzecie"}));

  // An old text that is not found counts as success and must not add the new phrase.
  ASSERT_TRUE(editPhrase("a", "Nie ma takiej", "trzecie", "0", "Inna", "a"));
  EXPECT_EQ(loadGroup("a").records.size(), 2U);

  // A different target group removes the record from "a" and creates "b" to hold it.
  ASSERT_TRUE(editPhrase("a", "Pierwsza", "drugie", "1", "Pierwsza", "b"));
  EXPECT_THAT(loadGroup("a").records, ElementsAre(TFraza{"Druga poprawiona", "0", "trzecie"}));
  EXPECT_THAT(loadGroup("b").records, ElementsAre(TFraza{"Pierwsza", "1", "drugie"}));
}

TEST_F(PhraseGroupsTest, DeletingTheLastPhraseAndTidyingRemovesTheGroup) {
  ASSERT_TRUE(addPhrase("a", "Czyta", "wszystkie", "2"));
  // Has the same text as the phrase above, to show that one call deletes only the first match.
  ASSERT_TRUE(addPhrase("a", "Czyta", "wszystkie", "1"));
  ASSERT_TRUE(addPhrase("b", "Pisze", "wszystkie", "2"));

  bool deleted = false;
  // The comparison is case-sensitive, so nothing matches. The call still returns true; only the
  // flag tells whether a phrase was deleted.
  ASSERT_TRUE(deletePhrase("a", "czyta", &deleted));
  EXPECT_FALSE(deleted);
  ASSERT_TRUE(deletePhrase("a", "Czyta", &deleted));
  EXPECT_TRUE(deleted);
  EXPECT_THAT(loadGroup("a").records, ElementsAre(TFraza{"Czyta", "1", "wszystkie"}));

  ASSERT_TRUE(deletePhrase("a", "Czyta"));
  // Deleting the last phrase leaves an empty file. The group disappears only when tidyGroups runs.
  EXPECT_TRUE(fs::exists(frazy("a.csv")));
  ASSERT_TRUE(tidyGroups());
  EXPECT_THAT(listGroups(), ElementsAre("b"));
  // Loading a group without a file gives an empty list.
  EXPECT_TRUE(loadGroup("a").records.empty());
}

TEST_F(PhraseGroupsTest, OldIniBecomesGroupFilesWhenTheFolderIsNew) {
  // Each section becomes a group and each value a phrase with "2" and "wszystkie"; the keys are
  // dropped. Names and texts are cleaned as usual, so "czy/tanie" becomes "czy_tanie".
  root_.writeFile("frazy.ini", utf8ToCp1250("[zachowanie]\r\n1=Ładnie; grzecznie\r\n2=Pomaga\r\n"
                                            "[czy/tanie]\r\n1=Czyta\r\n"));
  ASSERT_TRUE(migrateOldPhraseFormats());

  EXPECT_THAT(listGroups(), ElementsAre("czy_tanie", "zachowanie"));
  EXPECT_EQ(fileText("zachowanie.csv"),
            "Ładnie, grzecznie;2;wszystkie;\r\nPomaga;2;wszystkie;\r\n");
  EXPECT_FALSE(fs::exists(frazy("zachowanie.txt")));

  // With the folder there the old file is not read again.
  ASSERT_TRUE(deletePhrase("zachowanie", "Pomaga"));
  ASSERT_TRUE(migrateOldPhraseFormats());
  // Reading the old file again would bring "Pomaga" back and make this two.
  EXPECT_EQ(loadGroup("zachowanie").records.size(), 1U);
}

TEST_F(PhraseGroupsTest, TextFilesJoinTheGroupOfTheirName) {
  // The empty line must not become a phrase.
  root_.writeFile("frazy/nowa.txt", utf8ToCp1250("Śpiewa; tańczy\r\n\r\nRysuje"));
  // Gives "stara" a group file before its text file is read, so "Pisze" has to be added after
  // "Liczy" and not replace it.
  ASSERT_TRUE(addPhrase("stara", "Liczy", "pierwsze", "0"));
  root_.writeFile("frazy/stara.txt", utf8ToCp1250("Pisze\r\n"));

  ASSERT_TRUE(migrateOldPhraseFormats());
  EXPECT_THAT(loadGroup("nowa").records, ElementsAre(TFraza{"Śpiewa, tańczy", "2", "wszystkie"},
                                                     TFraza{"Rysuje", "2", "wszystkie"}));
  EXPECT_THAT(loadGroup("stara").records,
              ElementsAre(TFraza{"Liczy", "0", "pierwsze"}, TFraza{"Pisze", "2", "wszystkie"}));
  // The text files must go, or the next start would add their phrases again.
  EXPECT_FALSE(fs::exists(frazy("nowa.txt")));
  EXPECT_FALSE(fs::exists(frazy("stara.txt")));
}

TEST_F(PhraseGroupsTest, RestoredListsAreMergedOrTakenOver) {
  // Differs from the restored "Czyta. Pisze" only by the space after the full stop. The two count
  // as the same phrase, and the restored spelling and fields win.
  ASSERT_TRUE(addPhrase("a", "Czyta.Pisze", "wszystkie", "2"));
  ASSERT_TRUE(addPhrase("a", "Liczy", "wszystkie", "2"));
  root_.writeFile("frazy/a.cs_", utf8ToCp1250("Czyta. Pisze;0;drugie;\r\n"
                                              "Liczy;1;trzecie;\r\n"
                                              "Rysuje;2;wszystkie;\r\n"));
  root_.writeFile("frazy/b.cs_", utf8ToCp1250("Śpiewa;2;wszystkie;\r\n"));

  ASSERT_TRUE(mergeRestoredPhrases());
  // Matching phrases are updated in their old places and the unknown "Rysuje" goes to the end.
  EXPECT_THAT(loadGroup("a").records,
              ElementsAre(TFraza{"Czyta. Pisze", "0", "drugie"}, TFraza{"Liczy", "1", "trzecie"},
                          TFraza{"Rysuje", "2", "wszystkie"}));
  // There was no "b" group to merge with, so the restored list becomes the group.
  EXPECT_THAT(loadGroup("b").records, ElementsAre(TFraza{"Śpiewa", "2", "wszystkie"}));
  EXPECT_FALSE(fs::exists(frazy("a.cs_")));
  EXPECT_FALSE(fs::exists(frazy("b.cs_")));
}

TEST(PhraseInsertionTest, UczenIsRemovedOnlyWhenAsked) {
  struct Case {
    std::string phrase;
    bool remove;
    std::string inserted;
  };
  // Removal ignores the case of the first letter, covers every occurrence and takes the following
  // space along, but leaves "uczennica" alone. Only the start of the result is capitalised,
  // including "ł": "uczeń ładnie czyta, Uczeń śpiewa" gives "Ładnie czyta, śpiewa". In "w grupie"
  // the space becomes a non-breaking one.
  const Case cases[] = {
      {"Uczeń chętnie pomaga kolegom.", true, "Chętnie pomaga kolegom."},
      {"uczeń i uczennica", true, "I uczennica"},
      {"uczeń pracuje w grupie", true, "Pracuje w&#160;grupie"},
      {"Uczeń chętnie pomaga kolegom.", false, "Uczeń chętnie pomaga kolegom."},
      {"uczeń ładnie czyta, Uczeń śpiewa", true, "Ładnie czyta, śpiewa"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(phraseForInsertion(c.phrase, c.remove), c.inserted) << c.phrase;
  }
}

}  // namespace
}  // namespace cenzurka::test
