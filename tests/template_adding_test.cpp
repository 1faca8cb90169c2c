/*
 * Checks how a new template is added: its name and page count are validated, its page files are
 * created and its section is written to the catalogue. The fixture lays out a catalogue, two
 * source pages and the two blank pages in a fresh data root. Tests fill a NewTemplate, directly or
 * through copyChoicesFrom, pass it to addTemplate and then look at the result, the recorded
 * messages, the catalogue and the page files. A refused or failed addition must give no name and
 * leave the catalogue as it was.
 */
#include "templates/template_adding.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/atomic_file.h"
#include "store/encoding.h"
#include "store/paths.h"
#include "support/scripted_rozmowa.h"
#include "support/temp_data_root.h"
#include "templates/wzory_functions.h"

namespace cenzurka {
namespace {

namespace fs = std::filesystem;
using test::RecordedMessage;
using test::ScriptedRozmowa;
using test::TempDataRoot;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The two blanks differ in text so that a test can tell from a page's bytes which one was copied.
constexpr std::string_view kBlankA4 = "pusta strona A4\r\n";
constexpr std::string_view kBlankA3 = "pusta strona A3\r\n";

class AddingTemplates : public ::testing::Test {
 protected:
  void SetUp() override {
    // Źródło has two pages and the flags that the copy test reads back. Ćwiczebne has no keys at
    // all, yet it counts as an existing template.
    root_.writeFile("szablony/szablony.ini", utf8ToCp1250(R"([Źródło]
LiczbaStron=2
Strona1=zrodlo_1.xsl
Strona2=zrodlo_2.xsl
RodzajSzkoly=Technikum
CzyArkuszOcen=1
CzyOpisowe=1
Format=A3
[MEN-I/45/2]
LiczbaStron=1
Strona1=men_1.xsl
RodzajSzkoly=Gimnazjum
[Arkusz A]
CzyArkuszOcen=1
[Ćwiczebne]
)"));
    root_.writeFile("szablony/zrodlo_1.xsl", "źródło strona 1\r\n");
    root_.writeFile("szablony/zrodlo_2.xsl", "źródło strona 2\r\n");
    root_.writeFile("szablony/pusty_szablon.tpl", kBlankA4);
    root_.writeFile("szablony/pusty_szablonA3.tpl", kBlankA3);
  }

  std::string page(std::string_view name) const {
    std::string bytes;
    EXPECT_TRUE(readWholeFile(folder_ / fsPath(name), bytes)) << name;
    return bytes;
  }
  std::string catalogue() const {
    std::string bytes;
    EXPECT_TRUE(readWholeFile(catalogueIniPath(), bytes));
    return bytes;
  }

  TempDataRoot root_;
  // Must stay declared after root_: members are initialised in the order of declaration, and this
  // one reads root_.path().
  const fs::path folder_ = root_.path() / fsPath("szablony");
  ScriptedRozmowa rozmowa_;
};

TEST_F(AddingTemplates, RefusesBadChoicesAndKeepsTheDialogOpen) {
  const std::string before = catalogue();
  // Names are compared after trimming and without regard to case, so "men-i/45/2 " collides with
  // MEN-I/45/2. The Chinese character has no code in Windows-1250, and the page counts 0 and 17
  // lie just outside the range of 1 to 16.
  const struct {
    const char* nazwa;
    int pages;
    RecordedMessage message;
  } cases[] = {
      {"", 2, {"Nazwa wzoru nie może być pusta", "Pusta nazwa", Icon::Warning}},
      {"   ", 2, {"Nazwa wzoru nie może być pusta", "Pusta nazwa", Icon::Warning}},
      {"MEN-I/45/2", 2, {"Taki wzór już istnieje", "Istniejąca nazwa", Icon::Warning}},
      {"men-i/45/2 ", 2, {"Taki wzór już istnieje", "Istniejąca nazwa", Icon::Warning}},
      {"Ćwiczebne", 2, {"Taki wzór już istnieje", "Istniejąca nazwa", Icon::Warning}},
      {"Wzór [nowy]",
       2,
       {"Nazwa wzoru nie może zawierać znaków : * ? \" < > | [ ] ani podziału wiersza.",
        "Niepoprawna nazwa", Icon::Warning}},
      {"Wzór\nnowy",
       2,
       {"Nazwa wzoru nie może zawierać znaków : * ? \" < > | [ ] ani podziału wiersza.",
        "Niepoprawna nazwa", Icon::Warning}},
      {"Wzór 中",
       2,
       {"Nazwa wzoru zawiera znaki, których nie można zapisać w katalogu wzorów.",
        "Niepoprawna nazwa", Icon::Warning}},
      {"Nowy", 0, {"Liczba stron wzoru musi wynosić od 1 do 16.", "Liczba stron", Icon::Warning}},
      {"Nowy", 17, {"Liczba stron wzoru musi wynosić od 1 do 16.", "Liczba stron", Icon::Warning}},
  };
  for (const auto& c : cases) {
    // A new recorder for each case, so that ElementsAre sees just the one message which this case
    // caused.
    ScriptedRozmowa rozmowa;
    NewTemplate choices;
    choices.nazwa = c.nazwa;
    choices.liczbaStron = c.pages;
    EXPECT_EQ(addTemplate(choices, rozmowa), std::nullopt) << c.nazwa;
    EXPECT_THAT(rozmowa.messages, ElementsAre(c.message)) << c.nazwa;
  }
  // Compared as raw bytes, so even a rewrite that only reordered or reformatted the catalogue
  // would fail here.
  EXPECT_EQ(catalogue(), before);
  EXPECT_FALSE(fs::exists(folder_ / "Nowy_1.xsl"));
}

TEST_F(AddingTemplates, EmptyTemplateGetsBlankPagesOfItsFormatAndItsKeys) {
  NewTemplate choices;
  choices.nazwa = " MEN-I/44/2 ";
  choices.liczbaStron = 3;
  choices.rodzajSzkoly = "Liceum Ogólnokształcące";
  choices.format = PageFormat::A3;
  choices.czyOpisowe = true;
  choices.czyWspolny = true;
  choices.opis = "Świadectwo – wzór własny";
  // The name comes back without its outer blanks, and the lookups below must use that form, not
  // the typed one.
  ASSERT_EQ(addTemplate(choices, rozmowa_), "MEN-I/44/2");
  EXPECT_THAT(rozmowa_.messages, IsEmpty());

  // A slash cannot stand in a file name, so it becomes an underscore there, while the section
  // keeps it: page 2 of MEN-I/44/2 is MEN-I_44_2_2.xsl.
  EXPECT_THAT(TWzoryFunctions::SciezkiStron("MEN-I/44/2"),
              ElementsAre(folder_ / "MEN-I_44_2_1.xsl", folder_ / "MEN-I_44_2_2.xsl",
                          folder_ / "MEN-I_44_2_3.xsl"));
  for (const char* name : {"MEN-I_44_2_1.xsl", "MEN-I_44_2_2.xsl", "MEN-I_44_2_3.xsl"}) {
    EXPECT_EQ(page(name), kBlankA3) << name;
  }
  EXPECT_EQ(TWzoryFunctions::RodzajSzkolyWzoru("MEN-I/44/2"), "Liceum Ogólnokształcące");
  EXPECT_EQ(TWzoryFunctions::FormatWzoru("MEN-I/44/2"), "A3");
  EXPECT_TRUE(TWzoryFunctions::CzyOpisowyWzoru("MEN-I/44/2"));
  EXPECT_TRUE(TWzoryFunctions::CzyWspolnyWzor("MEN-I/44/2"));
  EXPECT_FALSE(TWzoryFunctions::CzyArkuszWzoru("MEN-I/44/2"));
  EXPECT_EQ(TWzoryFunctions::OpisWzoru("MEN-I/44/2"), "Świadectwo – wzór własny");
  // Pins the order of the keys, the CRLF line ends, and that a false flag is written as 0 rather
  // than left out.
  EXPECT_THAT(cp1250ToUtf8(catalogue()),
              HasSubstr("[MEN-I/44/2]\r\nLiczbaStron=3\r\nRodzajSzkoly=Liceum Ogólnokształcące\r\n"
                        "CzyOpisowe=1\r\nCzyWspolny=1\r\nCzyArkuszOcen=0\r\nFormat=A3\r\n"));
  // The other templates are kept.
  EXPECT_EQ(TWzoryFunctions::LiczbaStronWzoru("Źródło"), 2);
}

TEST_F(AddingTemplates, CopyTakesTheSourcePagesThenTheA4BlankWhateverTheFormat) {
  // The source's name is copied along with its other choices, so it has to be changed before
  // adding, or the template would be refused as already existing.
  NewTemplate choices = copyChoicesFrom("Źródło", NewTemplate{});
  EXPECT_EQ(choices.nazwa, "Źródło");
  EXPECT_EQ(choices.liczbaStron, 2);
  EXPECT_EQ(choices.rodzajSzkoly, "Technikum");
  EXPECT_TRUE(choices.czyArkusz);
  EXPECT_TRUE(choices.czyOpisowe);

  choices.nazwa = "Kopia/źródła";
  choices.liczbaStron = 4;
  choices.format = PageFormat::A3;
  // A page file of that name is never overwritten, only named.
  root_.writeFile("szablony/Kopia_źródła_2.xsl", "stara strona\r\n");
  ASSERT_EQ(addTemplate(choices, rozmowa_), "Kopia/źródła");
  EXPECT_EQ(page("Kopia_źródła_1.xsl"), "źródło strona 1\r\n");
  EXPECT_EQ(page("Kopia_źródła_2.xsl"), "stara strona\r\n");
  // The source has two pages, so pages 3 and 4 of the four come from a blank. It is the A4 one
  // although the chosen format is A3.
  EXPECT_EQ(page("Kopia_źródła_3.xsl"), kBlankA4);
  EXPECT_EQ(page("Kopia_źródła_4.xsl"), kBlankA4);
  EXPECT_EQ(TWzoryFunctions::LiczbaStronWzoru("Kopia/źródła"), 4);
  EXPECT_EQ(TWzoryFunctions::SciezkaStrony("Kopia/źródła", 2),
            folder_ / fsPath("Kopia_źródła_2.xsl"));
  EXPECT_TRUE(TWzoryFunctions::CzyArkuszWzoru("Kopia/źródła"));
  // The source is untouched.
  EXPECT_EQ(page("zrodlo_2.xsl"), "źródło strona 2\r\n");
}

TEST_F(AddingTemplates, MissingBlankPageLeavesNothingBehind) {
  fs::remove(folder_ / "pusty_szablon.tpl");
  const std::string before = catalogue();
  NewTemplate choices = copyChoicesFrom("Źródło", NewTemplate{});
  choices.nazwa = "Kopia";
  // Three pages from a source of two: pages 1 and 2 have something to copy, and only page 3 needs
  // the blank removed above. The checks at the end show that no copied page stays behind.
  choices.liczbaStron = 3;
  EXPECT_EQ(addTemplate(choices, rozmowa_), std::nullopt);
  ASSERT_EQ(rozmowa_.messages.size(), 1u);
  EXPECT_EQ(rozmowa_.messages[0].caption, "Dodawanie nowego wzoru");
  EXPECT_THAT(rozmowa_.messages[0].text, HasSubstr("Nie utworzono wzoru Kopia."));
  EXPECT_THAT(rozmowa_.messages[0].text, HasSubstr("pusty_szablon.tpl"));
  EXPECT_EQ(catalogue(), before);
  EXPECT_FALSE(fs::exists(folder_ / "Kopia_1.xsl"));
  EXPECT_FALSE(fs::exists(folder_ / "Kopia_2.xsl"));
}

TEST_F(AddingTemplates, ReadyTemplatesListCertificatesThenSheetsByName) {
  // The group counts before the name, so Arkusz A follows MEN-I/45/2. Within a group the order is
  // that of the Polish alphabet: Ćwiczebne stands before MEN-I/45/2, where a comparison of UTF-8
  // bytes would put it after. Having no CzyArkuszOcen key, it is listed as a certificate.
  EXPECT_THAT(readyTemplates(),
              ElementsAre(ReadyTemplate{"Ćwiczebne", false}, ReadyTemplate{"MEN-I/45/2", false},
                          ReadyTemplate{"Arkusz A", true}, ReadyTemplate{"Źródło", true}));
}

}  // namespace
}  // namespace cenzurka
