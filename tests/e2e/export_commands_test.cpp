// Export commands of cenzurka-cli, end to end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "store/encoding.h"
#include "store/paths.h"
#include "support/export_school.h"
#include "support/run_process.h"
#include "support/temp_data_root.h"

namespace cenzurka::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Exports a school with one student through cenzurka-cli and checks the exit code, the messages
// and the resulting file. SetUp makes the student, cli runs the command on that data root, and
// path names both the targets and the answers files inside it. The SOU export also needs answers
// that the documents do not hold; kAnswers supplies them, and a later run reuses them. Exported
// files are read whole and in binary, so their CP1250 bytes arrive unchanged for conversion, and a
// file that cannot be opened reads as empty text.
std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Three levels: group, section within it, question with its answer. The keys have to match the
// data made in SetUp, so the school, class, student and subject must be renamed in both places
// together.
constexpr std::string_view kAnswers = R"({
  "Szkoła SP Łąka": {
    "Informacje o szkole": {"REGON szkoły": "123456785"},
    "Przedmioty": {"Fizyka: kategoria zajęć": "przedmiot ogólnokształcący",
                   "Fizyka: wskaźnik obowiązkowości zajęć": "tak",
                   "Fizyka: sposób klasyfikacji": "ocena ze skali"}
  },
  "Szkoła SP Łąka: Klasa 3a": {
    "Nowak Jan": {"Indywidualny program dla jednego z przedmiotów": "tak",
                  "Indywidualny program dla: Fizyka": "tak",
                  "Status ucznia": "absolwent"}
  }
})";

class ExportCommandsTest : public ::testing::Test {
 protected:
  // The subject and its grade belong together through the number 1 at the end of their paths. In
  // the SOU file they become one entry, where "dobry" appears as wartosc="4" and
  // nazwa_oceny="dobry".
  void SetUp() override {
    makeStudentWith(root_, "SP Łąka", "3a", "Nowak Jan",
                    {{"./uczen/oceny/przedmiot_powiazanie1", "Fizyka"},
                     {"./uczen/oceny/ocena1", "dobry"},
                     {"./uczen/pesel", "12345678901"}});
  }

  ProcessResult cli(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {"--data-root", utf8(root_.path())});
    return runCli(arguments);
  }

  std::string path(std::string_view name) const { return utf8(root_.path() / fsPath(name)); }

  TempDataRoot root_;
};

// The runs build on one another and cannot be reordered: the first has no answers and fails, the
// second takes them from the file, and the later ones find both the remembered answers and an
// existing target.
TEST_F(ExportCommandsTest, SouTakesTheAnswersFileThenTheRememberedAnswers) {
  const std::string target = path("Eksport.SOU");
  ProcessResult result = cli({"export", "sou", target, "--class", "SP Łąka/3a"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.err, HasSubstr("„Szkoła SP Łąka” / „Informacje o szkole” / „REGON szkoły”: "
                                    "Nie podano wartości"));
  EXPECT_THAT(result.err, HasSubstr("„Fizyka: kategoria zajęć”: Nie podano wartości"));
  EXPECT_FALSE(fs::exists(target));

  root_.writeFile("odpowiedzi.json", kAnswers);
  result =
      cli({"export", "sou", target, "--class", "SP Łąka/3a", "--answers", path("odpowiedzi.json")});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, target + "\n");
  // The file is in CP1250 while the expected texts here are UTF-8, so it is converted before the
  // comparison.
  const std::string first = cp1250ToUtf8(read(target));
  EXPECT_THAT(first, HasSubstr("regon=\"123456785\""));
  EXPECT_THAT(first, HasSubstr("status=\"absolwent\""));
  EXPECT_THAT(first, HasSubstr("nazwa_zajec=\"Fizyka\" ktg_zaj=\"przedmiot ogólnokształcący\" "
                               "obowiazkowe=\"tak\" sposob_klas=\"ocena ze skali\" wartosc=\"4\" "
                               "nazwa_oceny=\"dobry\" indyw_prog=\"tak\""));

  // Again without the file: the remembered answers; the existing file only after a yes.
  result = cli({"--no", "export", "sou", target, "--class", "SP Łąka/3a"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.err, HasSubstr("Plik eksportu o podanej nazwie już istnieje"));
  result = cli({"--yes", "export", "sou", target, "--class", "SP Łąka/3a"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // No answers file was given this time, so this value can only come from the remembered answers.
  EXPECT_THAT(cp1250ToUtf8(read(target)), HasSubstr("indyw_prog=\"tak\""));
}

TEST_F(ExportCommandsTest, SouRefusesAnswersItDoesNotAsk) {
  // In order: an unknown question, an unknown group, a value outside the offered answers, a number
  // instead of text, JSON that breaks off, and a value of two lines. The raw string keeps \r\n as
  // a JSON escape, so the line break appears when the JSON is parsed.
  const struct {
    std::string json;
    std::string reason;
  } cases[] = {
      {R"({"Szkoła SP Łąka": {"Informacje o szkole": {"NIP szkoły": "1"}}})",
       "„NIP szkoły”: nie ma takiego pytania"},
      {R"({"Szkoła Inna": {"Informacje o szkole": {"REGON szkoły": "1"}}})",
       "nie ma takiej grupy wśród eksportowanych klas"},
      {R"({"Szkoła SP Łąka": {"Informacje o szkole": {"Typ szkoły": "liceum"}}})",
       "„liceum” nie jest jedną z odpowiedzi"},
      {R"({"Szkoła SP Łąka": {"Informacje o szkole": {"REGON szkoły": 123}}})", "nie jest tekstem"},
      {R"({"Szkoła SP Łąka": )", "nie jest poprawnym plikiem JSON"},
      {R"({"Szkoła SP Łąka": {"Informacje o szkole": {"REGON szkoły": "1\r\n[SOU]"}}})",
       "„REGON szkoły” ma więcej niż jeden wiersz"},
  };
  for (const auto& c : cases) {
    root_.writeFile("odpowiedzi.json", c.json);
    const ProcessResult result = cli({"export", "sou", path("a.sou"), "--class", "SP Łąka/3a",
                                      "--answers", path("odpowiedzi.json")});
    EXPECT_EQ(result.exitCode, 1) << c.json;
    EXPECT_THAT(result.err, HasSubstr(c.reason)) << c.json;
    EXPECT_FALSE(fs::exists(path("a.sou")));
  }
  // A class without students is refused even before any answers are given.
  root_.makeClass("SP Łąka", "1b");
  const ProcessResult empty = cli({"export", "sou", path("a.sou"), "--class", "SP Łąka/1b"});
  EXPECT_EQ(empty.exitCode, 1);
  EXPECT_THAT(empty.err, HasSubstr("Wskazane klasy nie mają uczniów"));
}

TEST_F(ExportCommandsTest, ClassesAndEduWriteTheirFilesAndRefuseWhatIsWrong) {
  for (const char* format : {"classes", "edu"}) {
    const std::string target = path(std::string("wynik.") + format);
    const ProcessResult result = cli({"export", format, target, "--class", "SP Łąka/3a"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, target + "\n");
    EXPECT_THAT(result.err, HasSubstr("Eksport danych przebiegł pomyślnie!"));
    // For these two formats the test asks just for a file that is not empty; its content is not
    // compared.
    EXPECT_GT(fs::file_size(target), 0u);
  }
  // Exit code 2 stands for a command called the wrong way, 1 for a well-formed command that cannot
  // be carried out, such as a class or target folder that does not exist.
  const struct {
    std::vector<std::string> arguments;
    int exitCode;
    std::string reason;
  } refused[] = {
      {{"export", "classes", path("x.exp")}, 2, "--class JEDNOSTKA/KLASA"},
      {{"export", "classes", path("x.exp"), "--class", "SP Łąka/3a", "--answers", "a.json"},
       2,
       "--answers podaje się tylko przy eksporcie sou"},
      {{"export", "zip", path("x.exp"), "--class", "SP Łąka/3a"}, 2, "classes|sou|edu"},
      {{"export", "classes", path("x.exp"), "--class", "SP Łąka/4b"},
       1,
       "Nie ma klasy „4b” w jednostce „SP Łąka”."},
      {{"export", "edu", path("brak/x.edu"), "--class", "SP Łąka/3a"},
       1,
       "Nie można utworzyć pliku w katalogu"},
  };
  for (const auto& c : refused) {
    const ProcessResult result = cli(c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.reason;
    EXPECT_THAT(result.err, HasSubstr(c.reason));
    // Success prints the target path on standard output. Each refused target is called x.exp or
    // x.edu, so "x." there would mean that a failed export was announced as done.
    EXPECT_THAT(result.out, Not(HasSubstr("x.")));
  }
}

}  // namespace
}  // namespace cenzurka::test
