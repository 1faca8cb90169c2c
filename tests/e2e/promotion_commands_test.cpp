// The promote command of cenzurka-cli, end to end on a temporary data root.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/backup.h"
#include "store/atomic_file.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/settings.h"
#include "store/student_paths.h"
#include "store/xml_parser.h"
#include "support/run_process.h"
#include "support/temp_data_root.h"

namespace cenzurka::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Both texts have the form "title: message". They are compared as the whole of standard error, so
// any additional line there fails a test.
const std::string kDone =
    "Promocja zakończona.: Promocja została wykonana pomyślnie. Dane sprzed promocji zostały "
    "automatycznie zarchiwizowane w katalogu archiwum/auto.\n";
// There is no line break at the end because the answer follows on the same line, as in the --no
// run.
const std::string kQuestion =
    "Czy wyczyścić oceny uczniów?: Czy chcesz, aby po promocji uczniowie mieli wyczyszczone pola "
    "z ocenami? [t/n]";

// A failed load is reported but the function still returns a value, since ASSERT cannot be used in
// a function that returns a string.
std::string field(const fs::path& file, std::string_view path) {
  TXMLParser document;
  EXPECT_TRUE(document.load(file)) << file;
  return document.readField(path);
}

void setField(const fs::path& file, std::string_view path, std::string_view value) {
  TXMLParser document;
  ASSERT_TRUE(document.load(file));
  document.writeField(path, value);
  ASSERT_TRUE(document.save(file));
}

// Three classes with neighbouring numbers let one run show that each moves up without running into
// the next. Nowak Jan has the grade that clearing may remove, and Zając Ewa starts with the "nie"
// that keeps her from being promoted.
class PromotionCommandsTest : public ::testing::Test {
 protected:
  PromotionCommandsTest() {
    setField(root_.makeStudent("Szkoła", "1a", "Nowak Jan"), "./uczen/oceny/ocena1", "dobry");
    root_.makeStudent("Szkoła", "2a", "Kowalska Anna");
    root_.makeStudent("Szkoła", "3a", "Wiśniewski Piotr");
    setField(root_.makeStudent("Szkoła", "3a", "Zając Ewa"), pola::kKreskalubnie, "nie");
  }

  // The parts are inserted at the front in reverse, which gives --data-root, the global options,
  // "promote" and then its arguments. Options such as --yes and --no belong before the command
  // name.
  ProcessResult promote(std::vector<std::string> arguments,
                        std::vector<std::string> global = {}) const {
    arguments.insert(arguments.begin(), "promote");
    arguments.insert(arguments.begin(), global.begin(), global.end());
    arguments.insert(arguments.begin(), {"--data-root", utf8(root_.path())});
    return runCli(arguments);
  }

  // These helpers call the store code inside the test process and take no root, so that process
  // must use the same data root that promote() passes to the program.
  static std::vector<std::string> classes() { return TFileFunctions::ListujKlasy("Szkoła"); }
  static fs::path student(std::string_view klasa, std::string_view name) {
    return TFileFunctions::SciezkaUcznia("Szkoła", klasa, std::string(name) + ".xml");
  }

  TempDataRoot root_;
};

// Without options 1a, 2a and 3a become 2a, 3a and 4a, and three new first classes 1A, 1B and 1C
// are added. The grade question is the one thing asked; --no answers it with "n", so Nowak Jan's
// grade must survive the move.
TEST_F(PromotionCommandsTest, DefaultsAreTheWizardsAndTheGradeQuestionIsAsked) {
  const ProcessResult result = promote({}, {"--no"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, kQuestion + " n (--no)\n" + kDone);
  // Nothing leaves: 3a becomes 4a, the student recorded as not promoted is set apart.
  EXPECT_THAT(classes(), ElementsAre("1A", "1B", "1C", "2a", "3a", "4a", "Niepromowani z 3a"));
  EXPECT_EQ(field(student("2a", "Nowak Jan"), "./uczen/oceny/ocena1"), "dobry");
  EXPECT_EQ(field(student("2a", "Nowak Jan"), pola::kUczeszczalDoKlasy), "drugiej");
  EXPECT_EQ(field(student("Niepromowani z 3a", "Zając Ewa"), pola::kIlube), "i");
  EXPECT_TRUE(fs::exists(autoArchivePath(kPromocja)));
}

// The shared files have to advance together with the student files. The school year goes from
// 2024/2025 to 2025/2026, and the class file of 2a is found under 3a with its words one class
// higher: drugiej and trzeciej become trzeciej and czwartej.
TEST_F(PromotionCommandsTest, SharedDataMovesToTheNextYearWithTheDocuments) {
  ASSERT_TRUE(writeSharedValues(
      unitCommonIniPath("Szkoła"),
      {{"./jednostka/rok_szkolny1", "2024"}, {"./jednostka/rok_szkolny2", "2025"}}));
  ASSERT_TRUE(writeSharedValues(classCommonIniPath("Szkoła", "2a"),
                                {{std::string(pola::kUczeszczalDoKlasy), "drugiej"},
                                 {std::string(pola::kPromowanyDoKlasy), "trzeciej"}}));
  const ProcessResult result = promote({"--clear-grades", "no"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(readSharedValue(unitCommonIniPath("Szkoła"), "./jednostka/rok_szkolny1"), "2025");
  EXPECT_EQ(readSharedValue(unitCommonIniPath("Szkoła"), "./jednostka/rok_szkolny2"), "2026");
  EXPECT_EQ(readSharedValue(classCommonIniPath("Szkoła", "3a"), pola::kUczeszczalDoKlasy),
            "trzeciej");
  EXPECT_EQ(readSharedValue(classCommonIniPath("Szkoła", "3a"), pola::kPromowanyDoKlasy),
            "czwartej");
  EXPECT_EQ(field(student("3a", "Kowalska Anna"), pola::kUczeszczalDoKlasy), "trzeciej");
}

// With --clear-grades given there is no question, so standard error is just the closing message.
// The 3a in the result is the former 2a; it stays as a class although its one student, Kowalska
// Anna, was set apart.
TEST_F(PromotionCommandsTest, OptionsSetEveryPage) {
  const ProcessResult result =
      promote({"--leaving", "Szkoła/3a", "--new-classes", "Szkoła=1", "--not-promoted",
               "Szkoła/2a/Kowalska Anna", "--promoted", "Szkoła/3a/Zając Ewa", "--rename",
               "Szkoła/1a=2 b", "--clear-grades", "yes"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, kDone);
  EXPECT_THAT(classes(), ElementsAre("1A", "2 b", "3a", "Niepromowani z 2a"));
  EXPECT_EQ(field(student("2 b", "Nowak Jan"), "./uczen/oceny/ocena1"), "");
  // The fixture never sets this field for Kowalska Anna, so the "nie" was written by the promotion
  // because of --not-promoted.
  EXPECT_EQ(field(student("Niepromowani z 2a", "Kowalska Anna"), pola::kKreskalubnie), "nie");
  // The leaving class went with its students, the unticked one included.
  EXPECT_FALSE(fs::exists(student("3a", "Zając Ewa")));
}

// As in the wizard, where the last click on a student's box stands.
TEST_F(PromotionCommandsTest, OfTwoChoicesForOneStudentTheLaterStands) {
  const std::string kowalska = "Szkoła/2a/Kowalska Anna";
  const ProcessResult result =
      promote({"--promoted", kowalska, "--not-promoted", kowalska, "--clear-grades", "no"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(fs::exists(student("Niepromowani z 2a", "Kowalska Anna")));
  EXPECT_FALSE(fs::exists(student("3a", "Kowalska Anna")));
}

// In order: a missing value, a class without its unit, a student without a class, a rename without
// a new name, a unit without a count, an answer other than yes or no, a repeated option and an
// unknown one. The classes keep their names afterwards, so parsing fails before any change.
TEST_F(PromotionCommandsTest, WrongCommandLinesAreUsageErrors) {
  const std::vector<std::vector<std::string>> cases = {
      {"--leaving"},
      {"--leaving", "3a"},
      {"--not-promoted", "Szkoła/Nowak Jan"},
      {"--rename", "Szkoła/1a"},
      {"--new-classes", "Szkoła"},
      {"--clear-grades", "tak"},
      {"--clear-grades", "yes", "--clear-grades", "no"},
      {"--everything", "yes"}};
  for (const std::vector<std::string>& arguments : cases) {
    const ProcessResult result = promote(arguments);
    EXPECT_EQ(result.exitCode, 2) << arguments.front();
    EXPECT_THAT(result.err, HasSubstr("polecenie promote przyjmuje argumenty:"));
  }
  EXPECT_THAT(classes(), ElementsAre("1a", "2a", "3a"));
}

// These command lines are well formed but clash with the data or the limits. The last one collides
// because 2a becomes 3a by default, and 3A counts as the same name regardless of case.
TEST_F(PromotionCommandsTest, RefusalsChangeNothing) {
  const struct {
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {{"--leaving", "Szkoła/5a"}, "Nieznana klasa: Nie ma klasy „5a” w jednostce „Szkoła”.\n"},
      {{"--leaving", "Liceum/1a"}, "Nieznana jednostka: Nie ma jednostki „Liceum”.\n"},
      {{"--not-promoted", "Szkoła/1a/Nowak Janusz"},
       "Nieznany uczeń: Nie ma ucznia „Nowak Janusz” w klasie „1a” jednostki „Szkoła”.\n"},
      {{"--new-classes", "Szkoła=16"},
       "Błędna liczba klas: Liczba nowych klas pierwszych w „Szkoła=16” musi być liczbą "
       "całkowitą od 0 do 15.\n"},
      {{"--leaving", "Szkoła/3a", "--rename", "Szkoła/3a=4a"},
       "Klasa kończy szkołę: Klasa „3a” jednostki „Szkoła” kończy szkołę, więc nie dostaje "
       "nowej nazwy.\n"},
      {{"--rename", "Szkoła/1a=3A"},
       "Powtarzająca się nazwa.: Nowe nazwy przypisywane klasom nie mogą się powtarzać!\n"},
  };
  for (const auto& c : cases) {
    // Given --yes, a case that wrongly got past its check would not wait for an answer. As the
    // error text is compared whole, the test also shows that the refusal comes before the grade
    // question.
    const ProcessResult result = promote(c.arguments, {"--yes"});
    EXPECT_EQ(result.exitCode, 1) << c.arguments.back();
    EXPECT_EQ(result.err, c.err);
  }
  EXPECT_THAT(classes(), ElementsAre("1a", "2a", "3a"));
  // The archive is made as part of a promotion, so its absence shows that the refusal came before
  // the backup too.
  EXPECT_FALSE(fs::exists(autoArchivePath(kPromocja)));
}

// Splitting "2=a=x=y" at the first "=" would give class "2", and at the last one class "2=a=x";
// neither exists. The expected result is that the existing class "2=a" gets the name "x=y". A
// count of 0 means no new first classes.
TEST_F(PromotionCommandsTest, AClassNameWithAnEqualsSignCanBeRenamed) {
  fs::rename(classFolder("Szkoła", "2a"), classFolder("Szkoła", "2=a"));
  const ProcessResult result =
      promote({"--rename", "Szkoła/2=a=x=y", "--new-classes", "Szkoła=0", "--clear-grades", "no"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_THAT(classes(), ElementsAre("2a", "4a", "Niepromowani z 3a", "x=y"));
}

// A class folder without students is not enough. The test builds its own root because the fixture
// would add students.
TEST(PromoteCommand, NeedsAStudentSomewhere) {
  TempDataRoot root;
  root.makeClass("Szkoła", "1a");
  const ProcessResult result = runCli({"--data-root", utf8(root.path()), "promote"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err,
            "Brak uczniów w bazie: Nie można wykonać promocji, gdy nie ma żadnych uczniów w "
            "bazie!\n");
}

// Every file under świadectwa with its content.
std::map<std::string, std::string> tree(const fs::path& root) {
  std::map<std::string, std::string> files;
  const fs::path top = root / fsPath(kSwiadectwa);
  for (const auto& entry : fs::recursive_directory_iterator(top)) {
    const std::string name = utf8(entry.path().lexically_relative(top).generic_u8string());
    // Folders are entered with a trailing slash and no content, so a class folder that is empty,
    // missing or left over makes two trees differ.
    if (entry.is_directory()) {
      files[name + "/"] = "";
    } else {
      readWholeFile(entry.path(), files[name]);
    }
  }
  return files;
}

// Takes the tree before a promotion and after a complete one, then aborts the program at point 1,
// 2, 3 and so on. After each abort the next command must leave one of those two trees, and a
// promotion repeated from the first must end in the second.
TEST_F(PromotionCommandsTest, PromotionStoppedAtAnyPointIsUndoneAndThenRunsAsOnce) {
  const std::vector<std::string> arguments = {"--leaving", "Szkoła/3a", "--clear-grades", "yes"};
  // The copy lies beside the data root and not inside it, since reset() deletes the whole root
  // before copying back.
  const fs::path pristine =
      root_.path().parent_path() / (root_.path().filename().string() + "-wzór");
  fs::copy(root_.path(), pristine, fs::copy_options::recursive);
  const auto reset = [&] {
    fs::remove_all(root_.path());
    fs::copy(pristine, root_.path(), fs::copy_options::recursive);
  };
  const auto before = tree(root_.path());
  ASSERT_EQ(promote(arguments).exitCode, 0);
  const auto once = tree(root_.path());

  int stops = 0;
  for (int n = 1;; ++n) {
    SCOPED_TRACE("stopped at point " + std::to_string(n));
    reset();
    // The command line is put together here because promote() has no way to pass the environment
    // variable that selects the stopping point.
    std::vector<std::string> stopped = {"--data-root", utf8(root_.path()), "promote"};
    stopped.insert(stopped.end(), arguments.begin(), arguments.end());
    // An abort shows as 128 plus the signal number, which is 134 where SIGABRT is 6. Any other
    // exit code means that n is past the last stopping point, and the loop ends.
    if (runCli(stopped, {}, {{"CENZURKA_FAULT_AT", std::to_string(n)}}).exitCode != 128 + SIGABRT) {
      break;
    }
    ++stops;
    // This must be read before the next command runs, because that command undoes the promotion
    // and removes the marker file.
    const bool begun = fs::exists(root_.path() / "promocja.w-toku");
    // A command that has nothing to do with promotion is enough to bring the data back in order,
    // and it must itself succeed.
    const ProcessResult next = runCli({"--data-root", utf8(root_.path()), "units"});
    EXPECT_EQ(next.exitCode, 0) << next.err;
    const auto now = tree(root_.path());
    // A promotion is all or nothing; one that had begun changing data is undone with a message.
    EXPECT_TRUE(now == before || now == once);
    if (begun) {
      EXPECT_EQ(now, before);
      EXPECT_THAT(next.err, HasSubstr("Poprzednia promocja została przerwana."));
    }
    // If the tree already equals the finished one, the promotion is not repeated, because a second
    // run would move the classes up another year.
    if (now == before) {
      ASSERT_EQ(promote(arguments).exitCode, 0);
      EXPECT_EQ(tree(root_.path()), once);
    }
    EXPECT_FALSE(fs::exists(root_.path() / "promocja.w-toku"));
  }
  // If the stopping points had no effect, the loop would end at n = 1 without checking anything;
  // this lower bound turns that into a failure.
  EXPECT_GT(stops, 10);
  fs::remove_all(pristine);
}

}  // namespace
}  // namespace cenzurka::test
