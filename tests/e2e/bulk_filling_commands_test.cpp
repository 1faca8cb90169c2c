// Bulk filling commands of cenzurka-cli, end to end on a temporary data root.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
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
using Fields = std::map<std::string, std::string>;

constexpr std::string_view kUnit = "Szkoła nr 1";
constexpr std::string_view kClass = "6c";
constexpr std::string_view kCertificate = "SP/1 świadectwo promocyjne";
constexpr std::string_view kSheet = "SP/4 arkusz ocen";

// Builds the path of a grade field in the student document; with "ocena1" it gives
// ./uczen/oceny/ocena1.
std::string grades(std::string_view name) {
  return "./uczen/oceny/" + std::string(name);
}

// Each test prepares student files in its own data root, runs the program as a separate process
// and then reads the fields back from disk.
class BulkFillingCommandsTest : public ::testing::Test {
 protected:
  BulkFillingCommandsTest() {
    root_.makeUnit(kUnit, UnitSettings{"Szkoła podstawowa", true, false});
  }

  // Answers yes to questions in advance, because no one is there to reply during the test.
  ProcessResult cli(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {"--data-root", utf8(root_.path()), "--yes"});
    return runCli(arguments);
  }

  // Creates a student in class 6c and returns the file's path. The templates are bound by path
  // before the document is loaded; the other way round, saving the loaded copy would overwrite the
  // bindings. Without a sheet template the student stands for one whom the sheet commands must
  // leave out.
  fs::path student(std::string_view name, const Fields& fields, bool locked = false,
                   bool withSheet = true) const {
    const fs::path file = root_.makeStudent(kUnit, kClass, name);
    EXPECT_TRUE(bindCertificateTemplate(file, kCertificate));
    if (withSheet) {
      EXPECT_TRUE(bindSheetTemplate(file, kSheet));
    }
    TXMLParser document;
    EXPECT_TRUE(document.load(file));
    for (const auto& [path, value] : fields) {
      document.writeField(path, value);
    }
    document.setLocked(locked);
    EXPECT_TRUE(document.save(file));
    return file;
  }

  // Reads the file anew on each call, since the program changes it from another process and an
  // earlier loaded document would show old values.
  static std::string field(const fs::path& file, std::string_view path) {
    TXMLParser document;
    EXPECT_TRUE(document.load(file));
    return document.readField(path);
  }

  TempDataRoot root_;
};

// Turns a list of name, grade and subject id into numbered gradebook fields. Numbers start at 1,
// so the second entry, Religia with 6 and 11, fills przedmiot_dziennik2, ocena_dziennik2 and
// id_przedmiot_dziennik2.
Fields gradebook(const std::vector<std::tuple<std::string, std::string, std::string>>& slots) {
  Fields fields;
  int n = 0;
  for (const auto& [name, grade, id] : slots) {
    ++n;
    fields[grades("przedmiot_dziennik" + std::to_string(n))] = name;
    fields[grades("ocena_dziennik" + std::to_string(n))] = grade;
    fields[grades("id_przedmiot_dziennik" + std::to_string(n))] = id;
  }
  return fields;
}

// In the mapping the left side is a gradebook slot and the right side a certificate position.
// Slots are those of the first student: 1 is Matematyka, 2 Religia and 3 Fizyka.
TEST_F(BulkFillingCommandsTest, CompleteGradesForTheClassWithAGivenMapping) {
  const fs::path a = student(
      "Adamczyk Jan",
      gradebook({{"Matematyka", "4.5", "10"}, {"Religia", "6", "11"}, {"Fizyka", "0.5", "12"}}));
  // Subjects in another order: the mapping follows the subjects.
  const fs::path b =
      student("Bielska Ewa", gradebook({{"Fizyka", "zw", "12"}, {"Matematyka", "3", "10"}}));

  const ProcessResult result = cli(
      {"complete-grades", std::string(kUnit), std::string(kClass), "--map", "1=1,2=religia,3=2"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_THAT(result.err, HasSubstr("Importowanie ocen zostało zakończone pomyślnie."));
  // 4.5 gives "dobry", so a half is not rounded up to the next grade.
  EXPECT_EQ(field(a, grades("ocena1")), "dobry");
  EXPECT_EQ(field(a, grades("ocena_religia")), "celujący");
  // Fizyka is slot 3 and the pair 3=2 sends it to position 2; 0.5 is below the lowest grade and
  // means not classified.
  EXPECT_EQ(field(a, grades("ocena2")), "nieklasyfikowany");
  EXPECT_EQ(field(a, "./uczen/kreskalubnie"), "nie");
  // Here Matematyka is in slot 2, yet its grade reaches position 1. By slot number alone, the "zw"
  // of Fizyka would have landed there.
  EXPECT_EQ(field(b, grades("ocena1")), "dostateczny");
  // The abbreviation is written out, and in the feminine form for this student.
  EXPECT_EQ(field(b, grades("ocena2")), "zwolniona");
  EXPECT_EQ(field(b, "./uczen/kreskalubnie"), "-");
}

TEST_F(BulkFillingCommandsTest, CompleteGradesRefusals) {
  const fs::path a = student("Adamczyk Jan", gradebook({{"Matematyka", "bdb", "10"}}));
  // Has a valid grade, so the case that uses this student can fail only because of the position.
  student("Bielska Ewa", gradebook({{"Matematyka", "5", "10"}}));
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string inError;
  };
  // Code 1 is for commands that the data refuses and code 2 for arguments wrong in themselves.
  // Position 17 lies within 1-38 but is not on this template's page, so it gives 1, while 39 is
  // outside the range for each template and gives 2.
  const std::vector<Case> cases = {
      {{"--student", "Adamczyk Jan", "--map", "1=1"}, 1, "Ocena „bdb” nie jest poprawną liczbą."},
      {{"--student", "Nikt", "--map", "1=1"}, 1, "nie ma ucznia „Nikt”"},
      {{"--student", "Bielska Ewa", "--map", "1=17"}, 1, "Strona ocen wzoru nie ma pozycji 17."},
      {{"--map", "1=39"}, 2, "pozycja na świadectwie to 1-38 albo religia"},
      {{"--map", "1"}, 2, "--map przyjmuje pary"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"complete-grades", std::string(kUnit),
                                          std::string(kClass)};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const ProcessResult result = cli(arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    EXPECT_THAT(result.err, HasSubstr(c.inError));
  }
  // A grade that cannot be converted leaves the certificate field empty.
  EXPECT_EQ(field(a, grades("ocena1")), "");
}

TEST_F(BulkFillingCommandsTest, BindSubjectsForOneStudent) {
  const fs::path a =
      student("Adamczyk Jan", {{grades("ocena1"), "dobry"}, {grades("ocena2"), "zwolniony"}});
  const ProcessResult result =
      cli({"bind-subjects", std::string(kUnit), std::string(kClass), "--student", "Adamczyk Jan",
           "--names", "1=Matematyka,2=Wychowanie fizyczne"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // The name goes to the position that has a grade.
  EXPECT_EQ(field(a, grades("przedmiot_powiazanie1")), "Matematyka");
  // Position 2 holds "zwolniony", so it gets no subject although a name was given for it.
  EXPECT_EQ(field(a, grades("przedmiot_powiazanie2")), "");
  // Names given on the command line are used for this run and do not create the file in the data
  // root.
  EXPECT_FALSE(fs::exists(root_.path() / "przedmioty.dat"));
}

// The three students differ on purpose: the first is locked and has a sheet, the second is
// unlocked with a sheet, and the third has no sheet template.
TEST_F(BulkFillingCommandsTest, NumberAndBulkToSheet) {
  const fs::path a = student("Adamczyk Jan", {{grades("ocena1"), "dobry"}}, true);
  const fs::path b = student("Bielska Ewa", {{grades("ocena1"), "bardzo dobry"}});
  student("Cichy Adam", {}, false, false);

  ProcessResult result = cli({"number", std::string(kUnit), std::string(kClass), "--page", "2"});
  // Part of the class was skipped, so the code is 1 even though the other two students were
  // numbered and saved.
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "ponumerowani uczniowie: 2\n");
  EXPECT_THAT(result.err, HasSubstr("Części uczniów nie przypisano numerów ponieważ nie mają "
                                    "przypisanego wzoru arkusza."));
  // Bielska is second in the class, and sheet page 2 covers semesters 1 and 2, so both get the
  // number 2.
  EXPECT_EQ(field(b, "./uczen/arkusz_ocen/semestr1/numer_w_dzienniku"), "2");
  EXPECT_EQ(field(b, "./uczen/arkusz_ocen/semestr2/numer_w_dzienniku"), "2");

  result = cli({"number", std::string(kUnit), std::string(kClass), "--page", "3", "--student",
                "Adamczyk Jan"});
  // With one student chosen, the one without a sheet is not considered and the command succeeds.
  // The lock does not prevent numbering.
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(field(a, "./uczen/arkusz_ocen/semestr4/numer_w_dzienniku"), "1");

  result = cli({"bulk-to-sheet", std::string(kUnit), std::string(kClass), "--column", "5"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // Only the locked student is copied. Column 5 lies on sheet page 4, and that page is reported
  // along with the count.
  EXPECT_EQ(result.out, "przepisani uczniowie: 1\nstrona arkusza: 4\n");
  EXPECT_EQ(field(a, "./uczen/arkusz_ocen/semestr5/ocena1"), "dobry");
  // The unlocked student has a grade and a sheet as well, so the empty field shows that the lock
  // decides.
  EXPECT_EQ(field(b, "./uczen/arkusz_ocen/semestr5/ocena1"), "");

  // The column number is well formed but absent from this sheet template, so the refusal has code
  // 1, as with data errors.
  result = cli({"bulk-to-sheet", std::string(kUnit), std::string(kClass), "--column", "9"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.err, HasSubstr("nie ma kolumny 9."));
}

}  // namespace
}  // namespace cenzurka::test
