// Filling commands of cenzurka-cli, end to end on a temporary data root.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "store/paths.h"
#include "store/settings.h"
#include "store/student_document.h"
#include "store/xml_parser.h"
#include "support/run_process.h"
#include "support/temp_data_root.h"

namespace cenzurka::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Runs cenzurka-cli against a temporary data root and checks its exit code, the text on its two
// output streams and the student XML it leaves behind. The fixture builds students through the
// store library, starts the program, then reads the files again from disk, so a result counts only
// once it has been saved. In these tests exit code 1 marks a well-formed request that was refused
// or failed, and 2 a malformed command line. Later calls in a test often start from files that
// earlier calls wrote, so their order matters.
constexpr std::string_view kUnit = "Szkoła nr 1";
constexpr std::string_view kCertificate = "SP/1 świadectwo promocyjne";
constexpr std::string_view kSheet = "SP/4 arkusz ocen";

// GoogleTest constructs a new fixture for each TEST_F, so the data root and the unit made in the
// constructor are not shared between tests.
class FillingCommandsTest : public ::testing::Test {
 protected:
  FillingCommandsTest() { root_.makeUnit(kUnit, UnitSettings{"Szkoła podstawowa", true, false}); }

  ProcessResult cli(std::vector<std::string> arguments) const {
    // The root option goes in front of the command name: {"apply-shared", unit} becomes
    // --data-root, path, apply-shared, unit. The vector is taken by value, so the caller's list
    // stays as it was.
    arguments.insert(arguments.begin(), {"--data-root", utf8(root_.path())});
    return runCli(arguments);
  }

  fs::path student(std::string_view klasa, std::string_view name, bool withSheet = true) const {
    const fs::path file = root_.makeStudent(kUnit, klasa, name);
    // ASSERT_ macros return without a value and cannot stand in a function that returns a path. A
    // failed bind is therefore recorded by EXPECT_TRUE and the test goes on.
    EXPECT_TRUE(bindCertificateTemplate(file, kCertificate));
    // The certificate is bound in every case; withSheet = false gives a student for whom only the
    // sheet is lacking.
    if (withSheet) {
      EXPECT_TRUE(bindSheetTemplate(file, kSheet));
    }
    return file;
  }

  static std::string field(const fs::path& file, std::string_view path) {
    // A new parser loads the file on each call, so the value is the one the program saved and not
    // one remembered from before its run.
    TXMLParser document;
    EXPECT_TRUE(document.load(file));
    return document.readField(path);
  }

  static bool locked(const fs::path& file) {
    TXMLParser document;
    EXPECT_TRUE(document.load(file));
    return document.locked();
  }

  static void set(const fs::path& file, std::string_view path, std::string_view value) {
    TXMLParser document;
    // A failed ASSERT here leaves only this helper; the calling test carries on with the file
    // unchanged.
    ASSERT_TRUE(document.load(file));
    document.writeField(path, value);
    ASSERT_TRUE(document.save(file));
  }

  TempDataRoot root_;
};

TEST_F(FillingCommandsTest, ApplySharedToAClassAndToTheWholeUnit) {
  const fs::path a = student("4a", "Nowak Jan");
  const fs::path b = student("4a", "Kowalska Ewa");
  // The odd one out: another class and no sheet. It separates the class run, which saves two
  // students, from the unit run, which saves three.
  const fs::path c = student("5b", "Wiśniewski Adam", false);
  ASSERT_TRUE(
      writeSharedValue(classCommonIniPath(kUnit, "4a"), "./klasa/uczeszczal_do_klasy", "czwartej"));
  ASSERT_TRUE(writeSharedValue(unitCommonIniPath(kUnit), "./jednostka/nazwa_placowki1",
                               "Szkoła Podstawowa nr 1"));

  // A class argument narrows the run to 4a, so only a and b are saved.
  ProcessResult result = cli({"apply-shared", std::string(kUnit), "4a"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "klasy: 1\nzapisani uczniowie: 2\nprzeczytane strony wzorów: 8\n");
  EXPECT_EQ(field(b, "./klasa/uczeszczal_do_klasy"), "czwartej");
  EXPECT_EQ(field(b, "./klasa/promowany_do_klasy"), "");
  // The unit value is already stored at this point, but a run for a single class must leave it out
  // of the documents.
  EXPECT_EQ(field(a, "./jednostka/nazwa_placowki1"), "");

  result = cli({"apply-shared", std::string(kUnit)});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // One more student is saved than before, yet the page count stays 8: c uses the same certificate
  // as the others, so pages are counted per template and not per student.
  EXPECT_EQ(result.out, "klasy: 2\nzapisani uczniowie: 3\nprzeczytane strony wzorów: 8\n");
  for (const fs::path& file : {a, b, c}) {
    EXPECT_EQ(field(file, "./jednostka/nazwa_placowki1"), "Szkoła Podstawowa nr 1") << file;
  }
  // The test stored no class value for 5b; "czwartej" belongs to 4a and must not spread to its
  // neighbour.
  EXPECT_EQ(field(c, "./klasa/uczeszczal_do_klasy"), "piątej");

  result = cli({"apply-shared", "Nieznana"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.err, HasSubstr("Nieznana jednostka: Nie ma jednostki „Nieznana”."));
  result = cli({"apply-shared", std::string(kUnit), "9z"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.err, HasSubstr("Nieznana klasa: "));
}

TEST_F(FillingCommandsTest, TransferBothWaysAndItsRefusals) {
  const fs::path file = student("4a", "Nowak Jan");
  set(file, "./uczen/oceny/przedmiot1", "język polski");
  set(file, "./uczen/oceny/ocena1", "bardzo dobry");
  set(file, "./uczen/oceny/ocena2", "dobry");

  // Column 2 lies on page 2 and column 5, used below, on page 4, which fits two columns to a page
  // starting from page 2.
  ProcessResult result = cli({"transfer", utf8(file), "--column", "2", "--to", "sheet"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "2 (strona 2)\n");
  // The subject name gets a capital letter on its way to the sheet, while the marks are copied as
  // they stand.
  EXPECT_EQ(field(file, "./uczen/arkusz_ocen/semestr2/przedmiot1"), "Język polski");
  EXPECT_EQ(field(file, "./uczen/arkusz_ocen/semestr2/ocena1"), "bardzo dobry");
  EXPECT_EQ(field(file, "./uczen/arkusz_ocen/semestr2/ocena2"), "dobry");

  set(file, "./uczen/oceny/ocena1", "");
  // The emptied mark can only come back from column 2 of the sheet, which the first transfer
  // filled. The options are given in the other order here, and both orders must work.
  result = cli({"transfer", utf8(file), "--to", "certificate", "--column", "2"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(field(file, "./uczen/oceny/ocena1"), "bardzo dobry");

  // Column 5 exists but holds no marks, so copying it would bring nothing to the certificate; the
  // transfer is refused.
  result = cli({"transfer", utf8(file), "--column", "5", "--to", "certificate"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.err,
              HasSubstr("Wskazano niewypełniony semestr arkusza: Nie można przepisać ocen ucznia "
                        "z arkusza na świadectwo, ponieważ semestr/rok 5 (strona 4) arkusza nie "
                        "zawiera ocen."));

  // 9 reads as a number but names no column, hence exit code 1; "dwa" below cannot be read as a
  // number and gives 2.
  result = cli({"transfer", utf8(file), "--column", "9", "--to", "sheet"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.err, HasSubstr("Nie wybrano semestru/roku: Należy wybrać semestr/rok."));

  result = cli({"transfer", utf8(file), "--column", "2", "--to", "dziennik"});
  EXPECT_EQ(result.exitCode, 2);
  result = cli({"transfer", utf8(file), "--column", "dwa", "--to", "sheet"});
  EXPECT_EQ(result.exitCode, 2);

  const fs::path noSheet = student("4a", "Kowalska Ewa", false);
  result = cli({"transfer", utf8(noSheet), "--column", "1", "--to", "sheet"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.err,
              HasSubstr("Brak wzoru arkusza.: Uczeń nie ma przypisanego wzoru arkusza."));
}

TEST_F(FillingCommandsTest, TransferMakesTheChecksOfTheFillingView) {
  // Made directly from root_, because student() would bind a certificate as well.
  const fs::path sheetOnly = root_.makeStudent(kUnit, "4a", "Kowalska Ewa");
  ASSERT_TRUE(bindSheetTemplate(sheetOnly, kSheet));
  set(sheetOnly, "./uczen/arkusz_ocen/semestr2/ocena1", "dobry");
  const fs::path unfitting = student("4a", "Nowak Jan");
  // This second bind takes the place of the sheet chosen by student(), leaving a sheet that does
  // not fit the certificate.
  ASSERT_TRUE(bindSheetTemplate(unfitting, "SP/4 arkusz ocen inny"));
  set(unfitting, "./uczen/oceny/ocena1", "celujący");
  set(unfitting, "./uczen/arkusz_ocen/semestr2/ocena1", "dobry");
  const struct {
    fs::path file;
    std::string to;
    std::string message;
  } cases[] = {
      {sheetOnly, "sheet", "Brak wzoru świadectwa.: Uczeń nie ma przypisanego wzoru świadectwa."},
      {sheetOnly, "certificate",
       "Brak wzoru świadectwa.: Uczeń nie ma przypisanego wzoru świadectwa."},
      {unfitting, "sheet",
       "Przypisano nieodpowiedni typ arkusza: Nie można przepisać ocen ucznia na arkusz, "
       "ponieważ wybrano typ arkusza niezgodny ze wzorem świadectwa."},
      {unfitting, "certificate",
       "Przypisano nieodpowiedni typ arkusza: Nie można przepisać ocen ucznia na świadectwo, "
       "ponieważ wybrano typ arkusza niezgodny ze wzorem świadectwa."},
  };
  for (const auto& c : cases) {
    // Both files have a mark in column 2, so the refusal for an empty column cannot be the one
    // that answers.
    const ProcessResult result = cli({"transfer", utf8(c.file), "--column", "2", "--to", c.to});
    EXPECT_EQ(result.exitCode, 1) << c.to;
    EXPECT_THAT(result.err, HasSubstr(c.message)) << c.to;
    EXPECT_EQ(result.out, "");
  }
  // Nothing was written either way.
  EXPECT_EQ(field(sheetOnly, "./uczen/arkusz_ocen/semestr2/ocena1"), "dobry");
  // The sheet says "dobry" and the certificate "celujący"; a transfer in either direction would
  // have made them equal.
  EXPECT_EQ(field(unfitting, "./uczen/arkusz_ocen/semestr2/ocena1"), "dobry");
  EXPECT_EQ(field(unfitting, "./uczen/oceny/ocena1"), "celujący");
}

TEST_F(FillingCommandsTest, TransferReportsABrokenSetting) {
  const fs::path file = student("4a", "Nowak Jan");
  // Byte 9C is "ś" in windows-1250, so the section carries the name of the bound certificate. Its
  // sheet fits the student, which leaves the non-numeric liczbaJezykowSwiad as the value to trip
  // over.
  root_.writeFile("szablony/swiadparam.ini",
                  "[SP/1 \x9Cwiadectwo promocyjne]\r\narkusz=SP/4 arkusz ocen\r\n"
                  "liczbaJezykowSwiad=jeden\r\n");
  const ProcessResult result = cli({"transfer", utf8(file), "--column", "1", "--to", "sheet"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.err, HasSubstr("Błąd: Błąd w pliku konfiguracyjnym."));
}

TEST_F(FillingCommandsTest, LockAndUnlockAsk) {
  const fs::path file = student("4a", "Nowak Jan");
  // --yes answers the question in advance, but the question is still printed on the error stream.
  ProcessResult result = cli({"--yes", "lock", utf8(file)});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_THAT(
      result.err,
      HasSubstr("Blokada edycji: Czy chcesz zablokować możliwość edycji świadectwa ucznia?"));
  EXPECT_TRUE(locked(file));

  // Declining counts as failure: the exit code is 1 and the lock set by the first call stays.
  result = cli({"--no", "unlock", utf8(file)});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(locked(file));
  result = cli({"--yes", "unlock", utf8(file)});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_THAT(result.err, HasSubstr("Czy chcesz odblokować możliwość edycji świadectwa ucznia?"));
  EXPECT_FALSE(locked(file));

  result = cli({"--yes", "lock", utf8(root_.path() / "brak.xml")});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.err, HasSubstr("Odczyt pliku: Nie ma pliku ucznia"));
}

}  // namespace
}  // namespace cenzurka::test
