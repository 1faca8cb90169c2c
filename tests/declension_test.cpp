// Declension of place names: the "we" rule, the table lookups and the bulk declension.
#include "filling/declension.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "filling/we_rule.h"
#include "store/atomic_file.h"
#include "store/encoding.h"
#include "store/paths.h"
#include "store/xml_parser.h"
#include "support/scripted_rozmowa.h"
#include "support/temp_data_root.h"

namespace cenzurka::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

TEST(WeRuleTest, PrefixesWhereTheNameNeedsWe) {
  struct Case {
    std::string text;
    bool prefixed;
  };
  // Upper and lower case count alike, and a lone "W" qualifies. The rule looks past the first
  // letters: "Lwów" gets the prefix while "Lwówku" does not.
  const Case cases[] = {
      {"Wrocławiu", true}, {"Warszawie", false}, {"Frankfurcie", true}, {"lwowie", true},
      {"Lwów", true},      {"Lwówku", false},    {"W", true},           {"Włoszczowie", true},
      {"Węgrowie", false}, {"Fromborku", true},  {"Szczecinie", false}, {"", false},
      {"łodzi", false},    {"wschowie", true},
  };
  for (const Case& c : cases) {
    const WeRuleResult result = applyWeRule(c.text);
    EXPECT_EQ(result.prefixed, c.prefixed) << c.text;
    EXPECT_EQ(result.text, c.prefixed ? "e " + c.text : c.text) << c.text;
  }
}

TEST(WeRuleTest, StoredPrefixComesOffOnlyWhereTheRulePutIt) {
  // The prefix may be followed by a space, a UTF-8 no-break space or "&nbsp;". It stays when the
  // rest would not have earned it, as in "e Warszawie", or when nothing follows. The literal
  // before "Frankfurcie" is split because F is a hex digit and would otherwise be read as part of
  // the \xA0 escape.
  const std::pair<std::string, std::string> cases[] = {
      {"e Wrocławiu", "Wrocławiu"},   {"e\xC2\xA0" "Frankfurcie", "Frankfurcie"},
      {"e&nbsp;Lwowie", "Lwowie"},    {"Wrocławiu", "Wrocławiu"},
      {"e Warszawie", "e Warszawie"}, {"e ", "e "},
      {"Elblągu", "Elblągu"},         {"e Szczecinie", "e Szczecinie"},
  };
  for (const auto& [stored, place] : cases) {
    EXPECT_EQ(withoutWePrefix(stored), place) << stored;
  }
}

class DeclensionTest : public ::testing::Test {
 protected:
  // The table file is stored in Windows-1250, so the UTF-8 test text is converted first. Callers
  // pass the entries with their own CRLF line ends; the section header is added here.
  void table(std::string_view lines) const {
    root_.writeFile("odmiana.ini", utf8ToCp1250("[odmiany]\r\n" + std::string(lines)));
  }

  // Writes both places exactly as given, without applying the "we" rule, so a test that wants a
  // stored prefix must pass it.
  fs::path student(std::string_view klasa, std::string_view name, std::string_view birthPlace,
                   std::string_view schoolPlace, bool locked = false) const {
    const fs::path file = root_.makeStudent("Szkoła", klasa, name);
    TXMLParser document;
    // EXPECT and not ASSERT, since GoogleTest's fatal assertions can be used only in functions
    // returning void.
    EXPECT_TRUE(document.load(file));
    document.writeField(kMiejscowoscUrodzenia, birthPlace);
    document.writeField(kMiejscowoscJednostki, schoolPlace);
    document.setLocked(locked);
    EXPECT_TRUE(document.save(file));
    return file;
  }

  // Returns the birth place first and the school's place second; the ElementsAre checks below
  // depend on that order.
  static std::vector<std::string> places(const fs::path& file) {
    TXMLParser document;
    EXPECT_TRUE(document.load(file));
    return {document.readField(kMiejscowoscUrodzenia), document.readField(kMiejscowoscJednostki)};
  }

  TempDataRoot root_;
  ScriptedRozmowa rozmowa_;
};

TEST_F(DeclensionTest, LocativeIgnoresCaseAndNominativeNeedsAKey) {
  // "Szczecinie" is listed as a name as well as a locative, so that the reverse lookup can
  // succeed. "Krakowie" appears just as a value and therefore finds nothing.
  table("Szczecin=Szczecinie\r\nŁódź=Łodzi\r\nSzczecinie=Szczecinie\r\nKraków=Krakowie\r\n");
  const DeclensionTable odmiana = DeclensionTable::load();

  EXPECT_EQ(odmiana.locativeOf("szczecin"), "Szczecinie");
  EXPECT_EQ(odmiana.locativeOf("ŁÓDŹ"), "Łodzi");
  EXPECT_EQ(odmiana.locativeOf("Gdańsk"), "");
  EXPECT_EQ(odmiana.locativeOf(""), "");
  // The free function is given no table, so this also checks that it gets the entries from the
  // data root by itself.
  EXPECT_EQ(locativeOf("Kraków"), "Krakowie");

  EXPECT_EQ(odmiana.nominativeOf("Szczecinie"), "Szczecin");
  // Not itself a name of the table.
  EXPECT_EQ(odmiana.nominativeOf("Krakowie"), "");
  EXPECT_EQ(nominativeOf("Kraków"), "Kraków");
  EXPECT_EQ(nominativeOf(""), "");
}

TEST_F(DeclensionTest, SettingANameKeepsItsSpellingAndFileOrder) {
  table("Łódź=Łódź\r\nKraków=Krakowie\r\n");
  DeclensionTable odmiana = DeclensionTable::load();
  // Finds the existing entry despite the different case and changes its value alone: the key stays
  // "Łódź" and keeps its place, while the unknown "Gdańsk" goes to the end.
  odmiana.set("łódź", "Łodzi");
  odmiana.set("Gdańsk", "Gdańsku");
  ASSERT_TRUE(odmiana.save());

  std::string bytes;
  // Read as raw bytes so that the encoding, line ends and entry order are all compared.
  ASSERT_TRUE(readWholeFile(root_.path() / "odmiana.ini", bytes));
  EXPECT_EQ(cp1250ToUtf8(bytes),
            "[odmiany]\r\nŁódź=Łodzi\r\nKraków=Krakowie\r\nGdańsk=Gdańsku\r\n");
}

TEST_F(DeclensionTest, RowsListNewNamesOnceThenEveryEntry) {
  table("Szczecin=Szczecinie\r\n");
  student("1a", "Nowak Anna", "Wrocław", "Szczecin");
  student("1a", "Kowal Jan", "Szczecinie", "Szczecin");
  student("2b", "Zych Ewa", "Wrocław", "");

  // "Szczecin" has an entry already and so is not listed as new, but "Szczecinie" is no key and
  // is. New names are offered with themselves as locative, a repeated "Wrocław" gives one row, and
  // an empty place gives none.
  EXPECT_THAT(bulkDeclensionRows(rozmowa_), ElementsAre(DeclensionRow{"Szczecinie", "Szczecinie"},
                                                        DeclensionRow{"Wrocław", "Wrocław"},
                                                        DeclensionRow{"Szczecin", "Szczecinie"}));
  EXPECT_EQ(rozmowa_.wait.shown.at(0).message, "Proszę czekać");
  EXPECT_EQ(rozmowa_.wait.closed, 1);
}

TEST_F(DeclensionTest, BulkRewriteLeavesLockedDocumentsAlone) {
  const fs::path open = student("1a", "Nowak Anna", "Wrocław", "Szczecin");
  const fs::path locked = student("1a", "Kowal Jan", "Wrocław", "Szczecin", true);
  const fs::path empty = student("2b", "Zych Ewa", "", "Szczecin");

  // There is no table file yet, so both names come up as new rows.
  std::vector<DeclensionRow> rows = bulkDeclensionRows(rozmowa_);
  for (DeclensionRow& row : rows) {
    // "Szczecin" gets an empty locative on purpose; saving must turn that into the name itself,
    // which the lookup at the end confirms.
    row.locative = row.name == "Wrocław" ? "Wrocławiu" : "";
  }
  ASSERT_TRUE(saveDeclensionRows(rows, rozmowa_));
  DeclensionRewrite counted;
  ASSERT_TRUE(declineAllDocuments(rozmowa_, &counted));

  // The rule would put "e " before "Wrocławiu", but the bulk rewrite doesn't add a prefix that the
  // document didn't have.
  EXPECT_THAT(places(open), ElementsAre("Wrocławiu", "Szczecin"));
  EXPECT_THAT(places(locked), ElementsAre("Wrocław", "Szczecin"));
  EXPECT_THAT(places(empty), ElementsAre("", "Szczecin"));
  // Just the first document counts as saved. The one with the empty birth place has "Szczecin"
  // replaced by "Szczecin", so nothing in it changes.
  EXPECT_EQ(counted.saved, 1);
  EXPECT_EQ(counted.locked, 1);
  const DeclensionTable odmiana = DeclensionTable::load();
  EXPECT_EQ(odmiana.locativeOf("Szczecin"), "Szczecin");
  EXPECT_TRUE(rozmowa_.messages.empty());
}

TEST_F(DeclensionTest, PlacesAfterWeAreListedWithoutThePrefixAndKeepIt) {
  // The filling view stored these with the "e " that makes the form's "w" read "we".
  const fs::path file = student("1a", "Nowak Anna", "e Wrocławiu", "e Wrocław");
  EXPECT_THAT(bulkDeclensionRows(rozmowa_), ElementsAre(DeclensionRow{"Wrocławiu", "Wrocławiu"},
                                                        DeclensionRow{"Wrocław", "Wrocław"}));
  // The empty locative makes "Wrocławiu" stand for itself, so a place already declined survives
  // another run.
  ASSERT_TRUE(saveDeclensionRows({{"Wrocławiu", ""}, {"Wrocław", "Wrocławiu"}}, rozmowa_));
  ASSERT_TRUE(declineAllDocuments(rozmowa_));
  // The second place goes from "e Wrocław" to "Wrocław" for the lookup, becomes "Wrocławiu" and
  // gets its prefix back.
  EXPECT_THAT(places(file), ElementsAre("e Wrocławiu", "e Wrocławiu"));
}

TEST_F(DeclensionTest, NamesTheTableDoesNotKnowKeepTheirText) {
  table("Szczecin=Szczecinie\r\n");
  const fs::path file = student("1a", "Nowak Anna", "Wrocław", "Szczecin");
  // Runs without saving any rows first, so "Wrocław" has no entry. A missing entry must leave the
  // text alone and not blank it.
  ASSERT_TRUE(declineAllDocuments(rozmowa_));
  EXPECT_THAT(places(file), ElementsAre("Wrocław", "Szczecinie"));
}

}  // namespace
}  // namespace cenzurka::test
