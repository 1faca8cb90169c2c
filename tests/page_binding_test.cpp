/*
 * Exercises two operations that edit files in place: PodepnijStrone points a student document at a
 * page of its template, and WstawNapisDuplikat adds a duplicate marker to a template page. Both
 * look up page file names in szablony.ini, so a catalogue is written before they are called.
 * Results are compared as whole file contents, which also catches changes to line ends or to
 * neighbouring lines. The failure cases expect a false result and an unchanged file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "store/atomic_file.h"
#include "store/encoding.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "support/temp_data_root.h"

namespace cenzurka {
namespace {

namespace fs = std::filesystem;
using test::TempDataRoot;
using ::testing::HasSubstr;

// A failed read is recorded but does not stop the caller, which then compares whatever bytes were
// obtained.
std::string contents(const fs::path& file) {
  std::string bytes;
  EXPECT_TRUE(readWholeFile(file, bytes)) << file;
  return bytes;
}

// Stores the catalogue in Windows-1250, so its Polish names must be converted before they can
// match the UTF-8 arguments. Two sections are unusable on purpose: one promises two pages but
// names one, the other leads out of the templates folder.
void writeCatalogue(const TempDataRoot& root) {
  root.writeFile("szablony/szablony.ini", utf8ToCp1250(R"([MEN-I/44/2]
LiczbaStron=2
Strona1=MEN-I_44_2_1.xsl
Strona2=świadectwo_ż_2.xsl
[Niepełny]
LiczbaStron=2
Strona1=n_1.xsl
[Obcy]
LiczbaStron=1
Strona1=../../obcy.xsl
)"));
}

// Line 1 and 2 end with CR LF, the rest with LF, as documents written by the parser do.
constexpr std::string_view kStudent =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<?xml-stylesheet type=\"text/xsl\" href=\"../../../szablony/pusty.xsl\" ?>\r\n"
    "<swiadectwo wzor=\"MEN-I/44/2\" wzorArkusza=\"\" czyGotowe=\"False\">\n"
    "  <uczen><imie_nazwisko>Jan Kowalski</imie_nazwisko></uczen>\n"
    "</swiadectwo>\n";

// Binds page 2 and then page 1, so the second call starts from a line already rewritten and must
// replace the earlier name, not append to it.
TEST(PodepnijStrone, RewritesOnlyTheStylesheetLine) {
  TempDataRoot root;
  writeCatalogue(root);
  const fs::path file = root.writeFile("świadectwa/Szkoła/1a/Kowalski Jan.xml", kStudent);

  ASSERT_TRUE(TFileFunctions::PodepnijStrone(file, "MEN-I/44/2", 2));
  std::string expected(kStudent);
  // The 9 is the length of "pusty.xsl". The folder part of the href stays, and the name appears in
  // UTF-8, the encoding the document declares, not in the catalogue's bytes.
  expected.replace(expected.find("pusty.xsl"), 9, "świadectwo_ż_2.xsl");
  EXPECT_EQ(contents(file), expected);

  ASSERT_TRUE(TFileFunctions::PodepnijStrone(file, "MEN-I/44/2", 1));
  expected.replace(expected.find("świadectwo_ż_2.xsl"), std::string("świadectwo_ż_2.xsl").size(),
                   "MEN-I_44_2_1.xsl");
  EXPECT_EQ(contents(file), expected);
}

// Page numbers start at 1: with LiczbaStron=2, both 0 and 3 are out of range.
TEST(PodepnijStrone, LeavesTheFileUntouchedWhenThePageCannotBeBound) {
  TempDataRoot root;
  writeCatalogue(root);
  const fs::path file = root.writeFile("świadectwa/Szkoła/1a/Kowalski Jan.xml", kStudent);
  const struct {
    const char* name;
    int page;
  } cases[] = {
      {"MEN-I/44/2", 3},     {"MEN-I/44/2", 0},
      {"Nie ma takiego", 1}, {"Niepełny", 2},  // no Strona2 key
      {"Obcy", 1},                             // a page outside the templates folder
  };
  // The cases share one file, so a write made by an earlier case would also show up in the later
  // comparisons.
  for (const auto& c : cases) {
    EXPECT_FALSE(TFileFunctions::PodepnijStrone(file, c.name, c.page)) << c.name << " " << c.page;
    EXPECT_EQ(contents(file), kStudent) << c.name << " " << c.page;
  }

  // A document that ends after its first line has no stylesheet line to rewrite, and a missing
  // document must also give false.
  const fs::path oneLine = root.writeFile("jedna.xml", "<?xml version=\"1.0\"?>\r\n");
  EXPECT_FALSE(TFileFunctions::PodepnijStrone(oneLine, "MEN-I/44/2", 1));
  EXPECT_EQ(contents(oneLine), "<?xml version=\"1.0\"?>\r\n");
  EXPECT_FALSE(TFileFunctions::PodepnijStrone(root.path() / "brak.xml", "MEN-I/44/2", 1));
}

// The marker line exactly as the archive print expects it, for a left position.
std::string markerLine(std::string_view left) {
  // The two spaces before contenteditable and the space after the closing ">" belong to the
  // expected bytes. The caller supplies the left position with its unit.
  return "<DIV source=\"xsl\" wartosc=\"text\" wspolne=\"nie\" opis=\"pole tekstowe\" "
         "drukTylkoNaGilosz=\"tak\"  contenteditable=\"false\" id=\"tekst_DUP\" "
         "class=\"szablon\" onClick=\"DoClick('tekst_DUP')\" "
         "onMouseDown=\"DoMouseDown('tekst_DUP')\" onDblClick=\"DoDblClick('tekst_DUP')\" "
         "style=\"position:absolute;left:" +
         std::string(left) +
         ";top:38.14mm;width:30mm;height:8mm;font-family:Times New Roman;font-size:17pt;"
         "text-align:left;text-indent:0mm;line-height:28pt;text-decoration:;font-weight:;"
         "font-style:;border:black;clip:rect(0mm 30mm 8mm 0mm);\"> ";
}

// Builds a small page around the given field line, using one line end throughout.
std::string page(std::string_view firstField, std::string_view eol) {
  std::string text;
  for (const std::string_view line :
       {std::string_view("<xsl:template match=\"/\">"), std::string_view("<BODY>"), firstField,
        std::string_view("<xsl:value-of select=\"./uczen/imie_nazwisko\"/>"),
        std::string_view("</DIV>"), std::string_view("        </BODY>"),
        std::string_view("</xsl:template>")}) {
    // An empty firstField must leave no blank line behind. The closing DIV line stays even then.
    if (!line.empty()) {
      text += std::string(line) + std::string(eol);
    }
  }
  return text;
}

// Gives the page as it should look after marking: three extra lines, namely the marker, its text
// and its closing tag, directly before the indented BODY end.
std::string markedPage(std::string_view firstField, std::string_view eol, std::string_view left) {
  std::string text = page(firstField, eol);
  const std::string marker = markerLine(left) + std::string(eol) + "DUPLIKAT" + std::string(eol) +
                             "</DIV>" + std::string(eol);
  // The search includes the eight spaces, so the marker lands at the start of that line and not
  // between the indent and the tag.
  text.insert(text.find("        </BODY>"), marker);
  return text;
}

constexpr std::string_view kField250 =
    "<DIV source=\"xml\" id=\"imie_1\" style=\"position:absolute;left:250mm;top:10mm;\">";
constexpr std::string_view kField20 =
    "<DIV source=\"xml\" id=\"imie_1\" style=\"position:absolute;left:20.5mm;top:10mm;\">";
// A left value with a unit but no number.
constexpr std::string_view kFieldBadLeft =
    "<DIV source=\"xml\" id=\"imie_1\" style=\"position:absolute;left:automm;top:10mm;\">";
constexpr std::string_view kFieldNoLeft = "<DIV source=\"xml\" id=\"imie_1\" style=\"top:10mm;\">";

// Gives each case a fresh data root whose catalogue has one template with a page and one with
// none. The page file itself is not created here, so a case that needs it calls writePage first.
class WstawNapisDuplikat : public ::testing::Test {
 protected:
  void SetUp() override {
    root_.writeFile("szablony/szablony.ini", utf8ToCp1250("[MEN-I/44/2 Świadectwo]\r\n"
                                                          "LiczbaStron=1\r\n"
                                                          "Strona1=świadectwo_1.xsl\r\n"
                                                          "[Bez stron]\r\n"
                                                          "LiczbaStron=0\r\n"));
  }
  fs::path writePage(std::string_view bytes) const {
    return root_.writeFile("szablony/świadectwo_1.xsl", bytes);
  }

  TempDataRoot root_;
  // Must stay declared after root_: members are initialised in declaration order and this one
  // reads root_.path().
  const fs::path folder_ = root_.path() / fsPath("szablony");
};

// A first field at 250mm puts the marker at 365.2mm and one at 20.5mm puts it at 155.2mm. An
// unreadable left, a missing left and a page without a field line give 155.2mm too. The marker
// takes over the page's own line end.
TEST_F(WstawNapisDuplikat, PlacesTheMarkerByTheFirstFieldsLeftEdge) {
  const struct {
    std::string_view field;
    std::string_view eol;
    std::string_view left;
  } cases[] = {
      {kField250, "\r\n", "365.2mm"},    {kField20, "\r\n", "155.2mm"},
      {kField250, "\n", "365.2mm"},      {kFieldBadLeft, "\r\n", "155.2mm"},
      {kFieldNoLeft, "\r\n", "155.2mm"}, {"", "\r\n", "155.2mm"},
  };
  for (const auto& c : cases) {
    // Rewriting the page removes the marker left by the previous case; otherwise the next call
    // would find it and add nothing.
    const fs::path file = writePage(page(c.field, c.eol));
    const Status marked = TFileFunctions::WstawNapisDuplikat(folder_, "MEN-I/44/2 Świadectwo");
    ASSERT_TRUE(marked) << marked.error();
    EXPECT_EQ(contents(file), markedPage(c.field, c.eol, c.left)) << c.field;
  }
}

// Marking is repeatable: a second call succeeds and leaves the page as it is.
TEST_F(WstawNapisDuplikat, AddsOneMarkerOnly) {
  const fs::path file = writePage(page(kField250, "\r\n"));
  ASSERT_TRUE(TFileFunctions::WstawNapisDuplikat(folder_, "MEN-I/44/2 Świadectwo"));
  ASSERT_TRUE(TFileFunctions::WstawNapisDuplikat(folder_, "MEN-I/44/2 Świadectwo"));
  EXPECT_EQ(contents(file), markedPage(kField250, "\r\n", "365.2mm"));

  // Either word, in capitals or not, counts as an existing marker, even inside an ordinary field.
  for (const char* existing : {"DUPLIKAT", "duplikat", "Odpis", "ODPIS"}) {
    std::string already = page(kField20, "\r\n");
    already.insert(already.find("</DIV>"), std::string(existing) + "\r\n");
    writePage(already);
    ASSERT_TRUE(TFileFunctions::WstawNapisDuplikat(folder_, "MEN-I/44/2 Świadectwo"));
    EXPECT_EQ(contents(file), already) << existing;
  }
}

// The folder argument decides which page file changes, while the page's name still comes from the
// catalogue under the data root. The given folder has no catalogue of its own, and the page of the
// same name in the main folder must stay unmarked.
TEST_F(WstawNapisDuplikat, WorksOnTheGivenFolderWithTheCatalogueOfTheDataRoot) {
  const fs::path other = root_.path() / "projektowanie" / "Temp" / "szablony";
  const fs::path file =
      root_.writeFile("projektowanie/Temp/szablony/świadectwo_1.xsl", page(kField20, "\r\n"));
  const fs::path own = writePage(page(kField20, "\r\n"));
  ASSERT_TRUE(TFileFunctions::WstawNapisDuplikat(other, "MEN-I/44/2 Świadectwo"));
  EXPECT_EQ(contents(file), markedPage(kField20, "\r\n", "155.2mm"));
  EXPECT_EQ(contents(own), page(kField20, "\r\n"));
}

TEST_F(WstawNapisDuplikat, FailsWithoutChangingAnything) {
  // No page has been written yet, so the catalogue lookup succeeds and reading the file fails.
  const Status noPage = TFileFunctions::WstawNapisDuplikat(folder_, "MEN-I/44/2 Świadectwo");
  ASSERT_FALSE(noPage);
  EXPECT_THAT(noPage.error(), HasSubstr("Nie można odczytać strony 1 wzoru MEN-I/44/2 Świadectwo"));

  const Status noKey = TFileFunctions::WstawNapisDuplikat(folder_, "Bez stron");
  ASSERT_FALSE(noKey);
  EXPECT_EQ(noKey.error(), "Wzór Bez stron nie ma w katalogu wzorów strony 1.");

  std::string noFooter = page(kField20, "\r\n");
  // The 15 bytes are eight spaces and the seven of "</BODY>". Without the indent the insertion
  // point is not recognised, and the call must report that instead of guessing a place.
  noFooter.replace(noFooter.find("        </BODY>"), 15, "</BODY>");
  const fs::path file = writePage(noFooter);
  const Status unchanged = TFileFunctions::WstawNapisDuplikat(folder_, "MEN-I/44/2 Świadectwo");
  ASSERT_FALSE(unchanged);
  EXPECT_THAT(unchanged.error(), HasSubstr("nie można dopisać napisu DUPLIKAT"));
  EXPECT_EQ(contents(file), noFooter);
}

}  // namespace
}  // namespace cenzurka
