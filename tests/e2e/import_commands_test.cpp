// Import commands of cenzurka-cli, end to end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/backup.h"
#include "platform/zip_archive.h"
#include "store/encoding.h"
#include "store/paths.h"
#include "store/settings.h"
#include "store/xml_parser.h"
#include "support/run_process.h"
#include "support/temp_data_root.h"

namespace cenzurka::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Feeds small import files to cenzurka-cli and checks where their pupils end up in the data root.
// The fixture writes the input into the same temporary root the program is given, runs an import,
// then looks a pupil up by unit, class and name and compares the PESEL, which shows that the right
// record arrived. Questions an import would ask are answered by flags; where an answer is lacking,
// some imports are cancelled and others go on with a default.
class ImportCommandsTest : public ::testing::Test {
 protected:
  ProcessResult cli(std::vector<std::string> arguments) const {
    // The program is told its root explicitly, whereas classFolder and the other path helpers used
    // in the checks take no root argument.
    arguments.insert(arguments.begin(), {"--data-root", utf8(root_.path())});
    return runCli(arguments);
  }

  std::string write(std::string_view name, std::string_view bytes) const {
    const fs::path file = root_.path() / fsPath(name);
    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file before its path reaches the program. Writing the same name again replaces the old
    // content.
    std::ofstream(file, std::ios::binary) << bytes;
    return utf8(file);
  }

  std::string pesel(std::string_view unit, std::string_view klasa, std::string_view name) const {
    TXMLParser document;
    // The student's file is named surname first, as in "Lis Ewa.xml"; a pupil filed under another
    // class or name fails at this load.
    EXPECT_TRUE(document.load(classFolder(unit, klasa) / fsPath(std::string(name) + ".xml")));
    return document.readField("./uczen/pesel");
  }

  TempDataRoot root_;
};

// Two schools with one class each, so that a choice is needed: schools are counted from 1, and
// --school 2 means "Druga".
constexpr std::string_view kEdu =
    R"(<DANE><SZKOLA nazwa="Pierwsza"><KLASA poziom="1" oznaczenie="a"><UCZEN nazwisko="Nowak" imie="Jan" PESEL="111"/></KLASA></SZKOLA>
<SZKOLA nazwa="Druga"><KLASA poziom="2" oznaczenie="b"><UCZEN nazwisko="Lis" imie="Ewa" PESEL="222"/></KLASA></SZKOLA></DANE>)";

TEST_F(ImportCommandsTest, EduSchoolAndUnitFromFlags) {
  root_.makeUnit("SP 1");
  const std::string file = write("dane.EDU", kEdu);
  ProcessResult result = cli({"import", "edu", file, "--school", "2"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.err, HasSubstr("nie podano --unit, import anulowany"));

  result = cli({"import", "edu", file, "--school", "2", "--unit", "SP 1"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_THAT(result.err, HasSubstr("„Druga” -> „SP 1”"));
  EXPECT_THAT(result.err, HasSubstr("Import wykonany pomyślnie.: Import uczniów z formatu EDU"));
  // The class name is poziom followed by oznaczenie: "2" and "b" give 2b.
  EXPECT_EQ(pesel("SP 1", "2b", "Lis Ewa"), "222");
  // Class 1a belongs to the school that was not chosen.
  EXPECT_FALSE(fs::exists(classFolder("SP 1", "1a")));

  // Again with --replace no --repeat: the existing student is kept and updated.
  write("dane.EDU", std::string(kEdu).replace(std::string(kEdu).find("222"), 3, "333"));
  // The file now holds 333 in place of 222, so the PESEL read afterwards tells whether the kept
  // student was updated.
  result = cli(
      {"import", "edu", file, "--school", "2", "--unit", "SP 1", "--replace", "no", "--repeat"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_THAT(result.err, HasSubstr("(--replace no --repeat)"));
  EXPECT_EQ(pesel("SP 1", "2b", "Lis Ewa"), "333");
}

TEST_F(ImportCommandsTest, SouWithKindAndClassesArchive) {
  // The literal is UTF-8 but its XML header declares windows-1250; without the conversion the
  // Polish letters of the names would be decoded wrongly.
  const std::string sou = utf8ToCp1250(
      R"(<?xml version="1.0" encoding="windows-1250"?><DANE><UCZEN nazwisko="Żak" imie="Łucja" pesel="444"><SZKOLA skrot="LO Ćwiczeniowe"><MIEJSCE poziom="1" symbol="a"/></SZKOLA></UCZEN></DANE>)");
  // No unit is given: its name comes from the skrot attribute, and --unit is not even accepted for
  // this kind of import.
  ProcessResult result =
      cli({"import", "sou", write("dane.sou", sou), "--kind", "Liceum Ogólnokształcące"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_THAT(result.err, HasSubstr("Koniec importu: Import wykonany pomyślnie."));
  EXPECT_EQ(readUnitSettings("LO Ćwiczeniowe").rodzajSzkoly, "Liceum Ogólnokształcące");
  EXPECT_EQ(pesel("LO Ćwiczeniowe", "1a", "Żak Łucja"), "444");
  EXPECT_TRUE(fs::exists(autoArchivePath(kImportZSOU)));

  // The class archive of that unit, into another data root.
  const fs::path archive = root_.path() / "klasy.EXP";
  {
    ZipWriter writer(archive);
    ASSERT_TRUE(writer.addTree(underDataRoot(kSwiadectwa), ""));
    // The archive must be closed before the program reads it, since a ZIP gets its central
    // directory only at the end.
    ASSERT_TRUE(writer.close());
  }
  TempDataRoot other;
  // Calls runCli directly, because cli() would pass the first root again.
  result = runCli({"--data-root", utf8(other.path()), "import", "classes", utf8(archive)});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_THAT(result.err, HasSubstr("Import danych zakończony."));
  EXPECT_TRUE(fs::exists(classFolder("LO Ćwiczeniowe", "1a") / "Żak Łucja.xml"));
}

TEST_F(ImportCommandsTest, RefusalsAndUsage) {
  // The full path is passed in, but the message names the file alone.
  ProcessResult result = cli({"import", "sou", write("zły.sou", "<nie XML")});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.err, HasSubstr("Plik zły.sou nie jest poprawnym plikiem XML"));

  // Neither this file nor those in the usage cases below are created by the test: a bad command
  // line is refused with 2 where a missing file, as in the last case, gives 1.
  result = cli({"import", "dbf", "plik.dbf"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_THAT(result.err, HasSubstr("nieznany rodzaj importu „dbf” (classes, edu, sou, qnt, "
                                    "hermes, recruitment)"));
  result = cli({"import", "sou", "plik.sou", "--unit", "A"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_THAT(result.err, HasSubstr("opcja --unit nie dotyczy importu sou"));
  // Only the first entry names its type, and the element type of the whole list is deduced from
  // it. The entries hold an unknown kind, level 21, a level that is no number, school 0, --repeat
  // without --replace, a wrong --replace answer, and two files or none.
  for (const std::vector<std::string>& wrong :
       {std::vector<std::string>{"import", "sou", "plik.sou", "--kind", "Przedszkole"},
        {"import", "hermes", "plik.xml", "--level", "21"},
        {"import", "hermes", "plik.xml", "--level", "trzy"},
        {"import", "edu", "plik.EDU", "--school", "0"},
        {"import", "qnt", "plik.html", "--repeat"},
        {"import", "qnt", "plik.html", "--replace", "tak"},
        {"import", "qnt", "a.html", "b.html"},
        {"import", "qnt"}}) {
    result = cli(wrong);
    EXPECT_EQ(result.exitCode, 2) << wrong[1] << ' ' << wrong.back();
  }
  result = cli({"import", "qnt", "plik.html", "--level", "2"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_THAT(result.err, HasSubstr("opcja --level nie dotyczy importu qnt"));
  result = cli({"import", "classes", "brak.EXP"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.err, HasSubstr("Podany plik eksportu nie istnieje na dysku."));
}

TEST_F(ImportCommandsTest, QntHermesAndRecruitmentAnsweredFromFlags) {
  std::string cells;
  // Cells are counted from 1 and five of the 23 are filled: surname in 2, given name in 3, PESEL
  // in 8, school code in 21 and class in 23.
  for (int n = 1; n <= 23; ++n) {
    const std::map<int, std::string> values = {
        {2, "Nowak"}, {3, "Ala"}, {8, "111"}, {21, "K1"}, {23, "1a"}};
    cells += "<TD>" + (values.contains(n) ? values.at(n) : "") + "</TD>";
  }
  // The pupil is in the third row, after two that yield no student. The text breaks off inside a
  // closing tag, and the row before it must still be read.
  const std::string qnt =
      "<html><title>q</title><TABLE><TR><TD>x</TD></TR><TR><TD>h</TD></TR>"
      "<TR>" +
      cells + "</TR></T\r\n";
  ProcessResult result =
      cli({"import", "qnt", write("q.html", qnt), "--unit", "SP 3", "--kind", "Szkoła podstawowa"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_THAT(result.err, HasSubstr("Nazwa placówki „K1”: „SP 3” (--unit)"));
  EXPECT_THAT(result.err, HasSubstr("Koniec importu: Import wykonany pomyślnie."));
  EXPECT_EQ(pesel("SP 3", "1a", "Nowak Ala"), "111");
  EXPECT_EQ(readUnitSettings("SP 3").rodzajSzkoly, "Szkoła podstawowa");

  // The declension table is left as it is; the names it lacks are told.
  const std::string hermes =
      R"(<S nazwa="G 2"><O nazwa="c"><U nazwisko="Lis" imie="Ola" PESEL="222">)"
      R"(<G nazwa="Dane osobowe"><D nazwa="Miejsce ur.">Łódź</D></G></U></O></S>)";
  // The file calls the class just "c"; --level 4 makes it 4c. Without --kind the unit becomes
  // "Inna" and the import goes on.
  result = cli({"import", "hermes", write("h.xml", utf8ToCp1250(hermes)), "--level", "4"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_THAT(result.err, HasSubstr("brak miejscownika dla: „Łódź”"));
  EXPECT_THAT(result.err, HasSubstr("Poziom klas: 4 (--level)"));
  EXPECT_THAT(result.err, HasSubstr("„G 2” - Inna (nie podano --kind)"));
  EXPECT_EQ(pesel("G 2", "4c", "Lis Ola"), "222");

  const std::string workbook = utf8(std::filesystem::path(CENZURKA_SOURCE_DATA_DIR) / ".." /
                                    "tests" / "fixtures" / "nabor_gimnazjum.xls");
  result = cli({"import", "recruitment", workbook, "--unit", "SP 9"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.err, HasSubstr("nie podano --unit i --kind, import anulowany"));
  // The cancelled import must not leave a unit folder behind.
  EXPECT_FALSE(fs::exists(unitFolder("SP 9")));
  result = cli({"import", "recruitment", workbook, "--unit", "SP 9", "--kind", "Gimnazjum"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(pesel("SP 9", "1b", "Nowak Anna Zofia"), "12220833333");
}

}  // namespace
}  // namespace cenzurka::test
