/*
 * Checks lookups and edits of the template catalogue, szablony.ini, and searches through the page
 * files it names. A test first creates a TempDataRoot and fills it; the tested functions take no
 * root path and find the catalogue through it, so it must stay alive during the calls. Plain
 * lookups answer missing data with defaults, while the semester searches return a Status and put
 * their answer in an output argument. The checks of page names and form codes work on their
 * arguments alone and need no data root.
 */
#include "templates/wzory_functions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/atomic_file.h"
#include "store/encoding.h"
#include "store/paths.h"
#include "support/temp_data_root.h"

namespace cenzurka {
namespace {

namespace fs = std::filesystem;
using test::TempDataRoot;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// Written in Windows-1250, as the catalogue is on disk.
constexpr std::string_view kCatalogue = R"([Świadectwo SP]
LiczbaStron=2
Strona1=sp_1.xsl
Strona2=sp_2.xsl
RodzajSzkoly=Szkoła podstawowa
CzyArkuszOcen=0
Opis=Świadectwo szkoły podstawowej

[MENiS-I/1 Świadectwo gimnazjum]
LiczbaStron=1
Strona1=menis_1.xsl
RodzajSzkoly=Gimnazjum
Format=A3

[Wspólne]
LiczbaStron=1
Strona1=wspolne_1.xsl
RodzajSzkoly=Technikum
CzyWspolny=1
CzyOpisowe=1
Opis=Dla wszystkich

[MEN-I/45/2]
LiczbaStron=3
Strona1=MEN-I_45_2_1.xsl
Strona2=MEN-I_45_2_2.xsl
Strona3=MEN-I_45_2_3.xsl
RodzajSzkoly=Gimnazjum
CzyArkuszOcen=1

[MENiS-I/114/2]
LiczbaStron=1
Strona1=menis114_1.xsl
RodzajSzkoly=Gimnazjum
CzyArkuszOcen=1

[Arkusz LO]
LiczbaStron=300
Strona1=../../poza.xsl
Strona2=arkusz_żółw.xsl
Strona3=C:\inny\arkusz.xsl
RodzajSzkoly=Liceum Ogólnokształcące
CzyArkuszOcen=1
)";

// Test text is UTF-8 in the source, so it is converted before it is stored; unconverted, the
// Polish section names would not match. A second call replaces the catalogue.
void writeCatalogue(const TempDataRoot& root, std::string_view text = kCatalogue) {
  root.writeFile("szablony/szablony.ini", utf8ToCp1250(text));
}

// A template is listed when its kind fits and its school kind matches, "Wszystkie" is asked for,
// or it is marked common. CzyArkuszOcen=1 makes it a sheet; 0 or no key makes it a certificate.
// With tylkoNowe the MENiS-I entries drop out: for Gimnazjum sheets, two names become one. Results
// keep the catalogue's order.
TEST(ListujWzory, FiltersByKindSchoolKindCommonFlagAndOnlyNew) {
  TempDataRoot root;
  writeCatalogue(root);
  const struct {
    const char* rodzaj;
    bool tylkoNowe;
    TemplateKind kind;
    std::vector<std::string> expected;
  } cases[] = {
      {"Szkoła podstawowa", false, TemplateKind::Certificate, {"Świadectwo SP", "Wspólne"}},
      {"Wszystkie",
       false,
       TemplateKind::Certificate,
       {"Świadectwo SP", "MENiS-I/1 Świadectwo gimnazjum", "Wspólne"}},
      {"Gimnazjum",
       false,
       TemplateKind::Certificate,
       {"MENiS-I/1 Świadectwo gimnazjum", "Wspólne"}},
      {"Gimnazjum", true, TemplateKind::Certificate, {"Wspólne"}},
      {"Gimnazjum", false, TemplateKind::Sheet, {"MEN-I/45/2", "MENiS-I/114/2"}},
      {"Gimnazjum", true, TemplateKind::Sheet, {"MEN-I/45/2"}},
      {"Wszystkie", true, TemplateKind::Sheet, {"MEN-I/45/2", "Arkusz LO"}},
      // School kinds compare exactly.
      {"gimnazjum", false, TemplateKind::Sheet, {}},
      {"Inna", false, TemplateKind::Sheet, {}},
  };
  for (const auto& c : cases) {
    // A new list for each case, because ListujWzory appends and does not clear what it is given.
    std::vector<std::string> names;
    TWzoryFunctions::ListujWzory(c.rodzaj, c.tylkoNowe, c.kind, names);
    EXPECT_THAT(names, ElementsAreArray(c.expected)) << c.rodzaj << " " << c.tylkoNowe;
  }
}

// Both lists start with one entry, which must survive. Names and descriptions grow together, so
// equal indexes belong to the same template. The description list is optional; other tests leave
// it out.
TEST(ListujWzory, AppendsNamesAndDescriptionsInStep) {
  TempDataRoot root;
  writeCatalogue(root);
  std::vector<std::string> names = {"już była"};
  std::vector<std::string> descriptions = {"opis"};
  TWzoryFunctions::ListujWzory("Szkoła podstawowa", false, TemplateKind::Certificate, names,
                               &descriptions);
  // No sheet fits this school kind, so this call must leave both lists as they were.
  TWzoryFunctions::ListujWzory("Szkoła podstawowa", false, TemplateKind::Sheet, names,
                               &descriptions);
  EXPECT_THAT(names, ElementsAre("już była", "Świadectwo SP", "Wspólne"));
  EXPECT_THAT(descriptions, ElementsAre("opis", "Świadectwo szkoły podstawowej", "Dla wszystkich"));
}

TEST(TWzoryFunctions, MissingCatalogueReadsAsDefaults) {
  TempDataRoot root;
  // Makes sure that no catalogue exists, whatever the temporary root starts with; removing a
  // missing file is not an error.
  fs::remove(catalogueIniPath());
  std::vector<std::string> names;
  TWzoryFunctions::ListujWzory(kWszystkie, false, TemplateKind::Certificate, names);
  EXPECT_TRUE(names.empty());
  EXPECT_EQ(TWzoryFunctions::LiczbaStronWzoru("Świadectwo SP"), 0);
  // A4 is the answer for any non-empty name without a stored format, even when the template does
  // not exist. Use IstniejeWzor to tell whether it does.
  EXPECT_EQ(TWzoryFunctions::FormatWzoru("Świadectwo SP"), "A4");
  EXPECT_FALSE(TWzoryFunctions::IstniejeWzor("Świadectwo SP"));
  EXPECT_TRUE(TWzoryFunctions::SciezkiStron("Świadectwo SP").empty());
}

// Guards against stale answers: the page count must go from 2 to 1 once the file is replaced, with
// no reload call between. The replacement has no Opis key, so saving the description must add one
// and keep the page count.
TEST(TWzoryFunctions, ChangedCatalogueIsReadAgain) {
  TempDataRoot root;
  writeCatalogue(root);
  EXPECT_EQ(TWzoryFunctions::LiczbaStronWzoru("Świadectwo SP"), 2);
  writeCatalogue(root, "[Świadectwo SP]\r\nLiczbaStron=1\r\n");
  EXPECT_EQ(TWzoryFunctions::LiczbaStronWzoru("Świadectwo SP"), 1);
  ASSERT_TRUE(TWzoryFunctions::ZapiszOpisWzoru("Świadectwo SP", "nowy"));
  EXPECT_EQ(TWzoryFunctions::OpisWzoru("Świadectwo SP"), "nowy");
  EXPECT_EQ(TWzoryFunctions::LiczbaStronWzoru("Świadectwo SP"), 1);
}

TEST(TWzoryFunctions, ReadsTheKeysOfASection) {
  TempDataRoot root;
  writeCatalogue(root);
  EXPECT_EQ(TWzoryFunctions::LiczbaStronWzoru("MEN-I/45/2"), 3);
  // The catalogue says 300 and the answer is capped at 255. Plain narrowing to one byte would have
  // given 44.
  EXPECT_EQ(TWzoryFunctions::LiczbaStronWzoru("Arkusz LO"), 255);
  EXPECT_EQ(TWzoryFunctions::LiczbaStronWzoru("Nie ma takiego"), 0);
  EXPECT_EQ(TWzoryFunctions::RodzajSzkolyWzoru("Świadectwo SP"), "Szkoła podstawowa");
  EXPECT_TRUE(TWzoryFunctions::CzyArkuszWzoru("MEN-I/45/2"));
  EXPECT_FALSE(TWzoryFunctions::CzyArkuszWzoru("Świadectwo SP"));
  EXPECT_TRUE(TWzoryFunctions::CzyOpisowyWzoru("Wspólne"));
  // This section has no CzyOpisowe key, and a missing flag reads as false.
  EXPECT_FALSE(TWzoryFunctions::CzyOpisowyWzoru("Świadectwo SP"));
  EXPECT_EQ(TWzoryFunctions::FormatWzoru("MENiS-I/1 Świadectwo gimnazjum"), "A3");
  EXPECT_EQ(TWzoryFunctions::FormatWzoru("Świadectwo SP"), "A4");
  // An empty name gives an empty format, unlike an unknown name, which gives A4.
  EXPECT_EQ(TWzoryFunctions::FormatWzoru(""), "");
  EXPECT_EQ(TWzoryFunctions::OpisWzoru("Świadectwo SP"), "Świadectwo szkoły podstawowej");
  EXPECT_TRUE(TWzoryFunctions::CzyWspolnyWzor("Wspólne"));
  EXPECT_FALSE(TWzoryFunctions::CzyWspolnyWzor("Świadectwo SP"));
  // Sections are found without regard to ASCII case, as INI files do.
  EXPECT_TRUE(TWzoryFunctions::IstniejeWzor("men-i/45/2"));
  EXPECT_EQ(TWzoryFunctions::LiczbaStronWzoru("men-i/45/2"), 3);
  // The whole section name must match; the beginning of "MEN-I/45/2" is not enough.
  EXPECT_FALSE(TWzoryFunctions::IstniejeWzor("MEN-I/45"));
}

// Page numbers start at 1 and select the keys Strona1, Strona2 and so on. A usable name is joined
// to the szablony folder; otherwise the path is empty, which callers must check for.
TEST(TWzoryFunctions, PagePathsUseOnlyPlainFileNamesOfTheTemplatesFolder) {
  TempDataRoot root;
  writeCatalogue(root);
  const fs::path folder = root.path() / fsPath("szablony");
  EXPECT_EQ(TWzoryFunctions::SciezkaStrony("MEN-I/45/2", 2), folder / "MEN-I_45_2_2.xsl");
  EXPECT_THAT(TWzoryFunctions::SciezkiStron("MEN-I/45/2"),
              ElementsAre(folder / "MEN-I_45_2_1.xsl", folder / "MEN-I_45_2_2.xsl",
                          folder / "MEN-I_45_2_3.xsl"));
  // The name passes from Windows-1250 to a file system path, so this checks that its Polish
  // letters survive.
  EXPECT_EQ(TWzoryFunctions::SciezkaStrony("Arkusz LO", 2), folder / fsPath("arkusz_żółw.xsl"));
  // Page 1 climbs out of the folder with "../../" and page 3 has a drive and backslashes. Both are
  // rejected, not cut down to their last part. Page 4 of a three-page template is empty as well.
  EXPECT_EQ(TWzoryFunctions::SciezkaStrony("Arkusz LO", 1), fs::path());
  EXPECT_EQ(TWzoryFunctions::SciezkaStrony("Arkusz LO", 3), fs::path());
  EXPECT_EQ(TWzoryFunctions::SciezkaStrony("MEN-I/45/2", 4), fs::path());
}

// Slashes and backslashes in the template name become underscores, spaces stay, and the page
// number is added: "a\b/c d" with page 12 gives "a_b_c d_12.xsl".
TEST(PageNames, FollowTheRuleAndTheFileNameCheck) {
  EXPECT_EQ(newPageFileName("MEN-I/44/2", 2), "MEN-I_44_2_2.xsl");
  EXPECT_EQ(newPageFileName("a\\b/c d", 12), "a_b_c d_12.xsl");
  // "..a.xsl" passes because dots are refused when they make up the whole name, as in "." and
  // "..", not when a name merely starts with them.
  for (const char* plain : {"MEN-I_44_2_1.xsl", "świadectwo ż.xsl", "..a.xsl"}) {
    EXPECT_TRUE(isPlainPageName(plain)) << plain;
  }
  for (const char* unsafe : {"", ".", "..", "../a.xsl", "a\\b.xsl", "C:a.xsl", "a\"b.xsl"}) {
    EXPECT_FALSE(isPlainPageName(unsafe)) << unsafe;
  }
}

TEST(TWzoryFunctions, WritesDescriptionCommonFlagAndChangedMark) {
  TempDataRoot root;
  writeCatalogue(root);
  // The text has a long dash and Polish letters. Windows-1250 can hold them, so they must come
  // back unchanged.
  ASSERT_TRUE(TWzoryFunctions::ZapiszOpisWzoru("MEN-I/45/2", "Arkusz ocen gimnazjum – łódzki"));
  ASSERT_TRUE(TWzoryFunctions::ZapiszCzyWspolny("MEN-I/45/2", true));
  ASSERT_TRUE(TWzoryFunctions::OznaczZmieniony("MEN-I/45/2"));
  EXPECT_EQ(TWzoryFunctions::OpisWzoru("MEN-I/45/2"), "Arkusz ocen gimnazjum – łódzki");
  EXPECT_TRUE(TWzoryFunctions::CzyWspolnyWzor("MEN-I/45/2"));

  std::vector<std::string> names;
  // "Inna" matches no sheet in the starting catalogue. The template appears now because the common
  // flag just saved lets it through for other school kinds.
  TWzoryFunctions::ListujWzory("Inna", false, TemplateKind::Sheet, names);
  EXPECT_THAT(names, ElementsAre("MEN-I/45/2"));

  // The changed mark is checked in the file itself, decoded from Windows-1250 first. The expected
  // text includes CR LF, so the line ending used when writing is tested as well.
  std::string bytes;
  ASSERT_TRUE(readWholeFile(catalogueIniPath(), bytes));
  const std::string text = cp1250ToUtf8(bytes);
  EXPECT_THAT(text, HasSubstr("CzyZmieniany=1\r\n"));
  EXPECT_THAT(text, HasSubstr("CzyWspolny=1\r\n"));
  // The other sections are kept as they were.
  EXPECT_EQ(TWzoryFunctions::OpisWzoru("Świadectwo SP"), "Świadectwo szkoły podstawowej");
  EXPECT_EQ(TWzoryFunctions::LiczbaStronWzoru("MEN-I/45/2"), 3);

  // Switching the flag off must undo the earlier save, so a writer that could only set it would
  // fail here.
  ASSERT_TRUE(TWzoryFunctions::ZapiszCzyWspolny("MEN-I/45/2", false));
  EXPECT_FALSE(TWzoryFunctions::CzyWspolnyWzor("MEN-I/45/2"));
}

// Uses a small catalogue with two broken templates: "Uszkodzony" names a second page file that is
// never created, and "Bez stron" claims two pages but has a key for one.
class SemesterQueries : public ::testing::Test {
 protected:
  void SetUp() override {
    writeCatalogue(root_, R"([Arkusz]
LiczbaStron=3
Strona1=a_1.xsl
Strona2=a_2.xsl
Strona3=a_3.xsl
[Starszy]
LiczbaStron=2
Strona1=s_1.xsl
Strona2=s_2.xsl
[Uszkodzony]
LiczbaStron=2
Strona1=u_1.xsl
Strona2=brak.xsl
[Bez stron]
LiczbaStron=2
Strona1=u_1.xsl
)");
    root_.writeFile("szablony/a_1.xsl",
                    "<xsl:value-of select=\"./uczen/arkusz_ocen/semestr2/ocena1\"/>\r\n");
    // The numbers are out of order and two share a line. A search that kept the first or last
    // number, or took one per line, would miss 6.
    root_.writeFile("szablony/a_2.xsl",
                    "<x>semestr3</x>\r\n<x>semestr6 semestr4</x>\r\n<x>semestr5</x>\r\n");
    root_.writeFile("szablony/a_3.xsl", "<x>bez kolumn</x>\r\n");
    root_.writeFile("szablony/s_1.xsl", "<x>semestr2</x>\r\n");
    root_.writeFile("szablony/s_2.xsl", "<x>./uczen/arkusz_ocen/semestr10/ocena1</x>\r\n");
    root_.writeFile("szablony/u_1.xsl", "<x>semestr1</x>\r\n");
  }

  TempDataRoot root_;
};

// The highest number is compared as a number, since as text "2" would come after "10". An unknown
// template has no pages to read, so it succeeds with 0. Starting from -1 shows that the output was
// really written.
TEST_F(SemesterQueries, FindTheHighestColumnAndItsPage) {
  const struct {
    const char* name;
    int highest;
  } highestCases[] = {{"Arkusz", 6}, {"Starszy", 10}, {"Nie ma takiego", 0}};
  for (const auto& c : highestCases) {
    int highest = -1;
    ASSERT_TRUE(TWzoryFunctions::NajwyzszySemestr(c.name, highest)) << c.name;
    EXPECT_EQ(highest, c.highest) << c.name;
  }

  // Pages are searched from the first, and the first page containing the text wins. Page 0 means
  // that the search succeeded and found nothing: "Arkusz" has columns 2 to 6, so 1 and 7 both give
  // 0.
  const struct {
    const char* name;
    int semestr;
    int page;
  } pageCases[] = {
      {"Arkusz", 2, 1},
      {"Arkusz", 4, 2},
      {"Arkusz", 6, 2},
      {"Arkusz", 1, 0},
      {"Arkusz", 7, 0},
      // "semestr1" is also found inside "semestr10".
      {"Starszy", 1, 2},
      {"Starszy", 2, 1},
      // The pages after the one found are not read.
      {"Uszkodzony", 1, 1},
  };
  for (const auto& c : pageCases) {
    int page = -1;
    ASSERT_TRUE(TWzoryFunctions::StronaSemestru(c.name, c.semestr, page)) << c.name;
    EXPECT_EQ(page, c.page) << c.name << " " << c.semestr;
  }
}

// A failed read must not look like "no such column". The error names the page, the template and
// the file, so the user can find what is missing.
TEST_F(SemesterQueries, UnreadablePageFailsInsteadOfAnsweringNone) {
  int highest = -1;
  const Status missingFile = TWzoryFunctions::NajwyzszySemestr("Uszkodzony", highest);
  ASSERT_FALSE(missingFile);
  EXPECT_THAT(missingFile.error(), HasSubstr("Nie można odczytać strony 2 wzoru Uszkodzony"));
  EXPECT_THAT(missingFile.error(), HasSubstr("brak.xsl"));

  int page = -1;
  // Page 1 has just semestr1, so the search for 3 goes on to page 2 and finds no key for it.
  // Asking for semester 1 would have ended on page 1.
  const Status missingKey = TWzoryFunctions::StronaSemestru("Bez stron", 3, page);
  ASSERT_FALSE(missingKey);
  EXPECT_EQ(missingKey.error(), "Brak strony 2 wzoru Bez stron w katalogu wzorów.");
  // On failure the output is still set to 0, not left at -1, so callers must check the Status to
  // tell an error from "not found".
  EXPECT_EQ(page, 0);
}

// The name is cut at its first space, so "MEN-I/44a/2 cokolwiek dalej" is looked up as
// "MEN-I/44a/2". Each code has its own pages: for that one 3 and 7 are true, 1 and 8 false. A
// lower-case code, a code with a letter added and an empty name give false.
TEST(CzyStronaZKodemDruku, LooksUpTheFormCodeBeforeTheFirstSpace) {
  const struct {
    const char* name;
    int page;
    bool expected;
  } cases[] = {
      {"MEN-I/44a/2 cokolwiek dalej", 3, true},
      {"MEN-I/44a/2", 7, true},
      {"MEN-I/44a/2", 8, false},
      {"MEN-I/44a/2", 1, false},
      {"MENiS-I/114/2", 2, true},
      {"MENiS-I/114/2", 7, true},
      {"MENiS-I/115/2 arkusz", 5, true},
      {"MENiS-I/115/2", 6, false},
      {"MEN-I/45/2", 5, true},
      {"MEN-I/45a/2", 4, true},
      {"MEN-I/45a/2", 6, false},
      {"MEN-I/44/2", 1, false},
      {"men-i/44/2", 3, false},
      {"MEN-I/44/2x", 3, false},
      {"", 3, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TWzoryFunctions::CzyStronaZKodemDruku(c.name, c.page), c.expected)
        << c.name << " " << c.page;
  }
}

// "wzor" is also the beginning of "wzorArkusza", so a plain text search could return the wrong
// value. The second case has just the longer attribute and must give an empty wzor; the third
// reverses their order.
TEST(WzorUcznia, ReadsTheRootAttributesFromTheText) {
  TempDataRoot root;
  const struct {
    const char* root;
    const char* wzor;
    const char* wzorArkusza;
  } cases[] = {
      {"<swiadectwo wzor=\"MEN-I/44/2 Świadectwo\" wzorArkusza=\"MEN-I/45/2\" czyGotowe=\"False\">",
       "MEN-I/44/2 Świadectwo", "MEN-I/45/2"},
      {"<swiadectwo wzorArkusza=\"MEN-I/45/2\" czyGotowe=\"False\">", "", "MEN-I/45/2"},
      {"<swiadectwo wzorArkusza=\"A\" wzor=\"B\">", "B", "A"},
      {"<swiadectwo czyGotowe=\"False\">", "", ""},
  };
  for (const auto& c : cases) {
    // The same file is overwritten for each case, so the answer has to follow its current content.
    // The two instructions before the root have attributes of their own, which must be passed
    // over.
    const fs::path file = root.writeFile(
        "uczen.xml", std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                 "<?xml-stylesheet type=\"text/xsl\" href=\"../../../szablony/"
                                 "a.xsl\" ?>\r\n") +
                         c.root + "\n  <uczen/>\n</swiadectwo>\n");
    EXPECT_EQ(TWzoryFunctions::WzorUcznia(file), c.wzor) << c.root;
    EXPECT_EQ(TWzoryFunctions::WzorArkuszaUcznia(file), c.wzorArkusza) << c.root;
  }
  // A missing file gives the same empty text as a missing attribute, so the result alone cannot
  // tell them apart.
  EXPECT_EQ(TWzoryFunctions::WzorUcznia(root.path() / "brak.xml"), "");
}

}  // namespace
}  // namespace cenzurka
