// The database imports of cenzurka-cli against databases made from our own fixtures: embedded
// files for the local path and a private Firebird server on 127.0.0.1 for the remote one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "store/encoding.h"
#include "store/paths.h"
#include "store/xml_parser.h"
#include "support/firebird_test_server.h"
#include "support/import_databases.h"
#include "support/import_fixtures.h"
#include "support/run_process.h"
#include "support/temp_data_root.h"

namespace cenzurka::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using Fields = std::map<std::string, std::string>;

// Each test runs cenzurka-cli as a separate process and then reads the XML documents it wrote, so
// a check rests on the exit code, the two output streams and the files on disk. The databases and
// the server are built once for the suite and shared, while the data root is new for each test. A
// typical test prepares earlier documents or template parameters, calls cli, finds a document with
// plik and compares chosen fields through expectFields. The refusal test also asks
// expectNothingWritten whether the root is still untouched.
constexpr std::string_view kSzkolaPodstawowa = "Szkoła podstawowa";
// This name is both the section that parametry writes to swiadparam.ini and the value the tests
// pass to --certificate. The two must stay equal, or the import would look up parameters under a
// section that does not exist.
constexpr std::string_view kWzor = "SP/1 świadectwo promocyjne";

// The static members live as long as the suite, root_ as long as one test. When Firebird is
// absent, folder_ stays empty and server_ stays null. SetUp then skips every test before its body
// could use either, and TearDownTestSuite copes with both states.
class DatabaseImportTest : public ::testing::Test {
 protected:
  // Runs once, before the first test. A failed ASSERT returns from this function at once, so the
  // databases after it are not made and the server is not started.
  static void SetUpTestSuite() {
    if (!firebirdInstalled()) {
      return;
    }
    folder_ = firebirdTestFolder("cenzurka-import-baz");
    // createFirebirdDatabase returns an error text, and an empty one means success, so a failure
    // shows its reason in the test output. The schema has to come before the rows that fill its
    // tables. The views are turned into std::string because two string_views cannot be joined with
    // +.
    ASSERT_EQ(createFirebirdDatabase(folder_ / "szkola.gdb", std::string(kSchematCenzurki5) +
                                                                 std::string(kWierszeCenzurki5)),
              "");
    ASSERT_EQ(createFirebirdDatabase(folder_ / "Uczniowie.gdb", std::string(kSchematDziennika) +
                                                                    std::string(kWierszeDziennika)),
              "");
    // Tables without a single row. The refusal test needs this to tell an empty database of the
    // right kind from one that lacks the tables: gradebook and office each report it with a
    // message of their own.
    ASSERT_EQ(createFirebirdDatabase(folder_ / "bez_ocen.gdb", kSchematDziennika), "");
    // A student of a class whose name does not begin with its level, listed before the others.
    ASSERT_EQ(createFirebirdDatabase(
                  folder_ / "zla_klasa.gdb",
                  std::string(kSchematDziennika) +
                      "insert into KLASY values (3, 1, -1, 'Z', 3, null, null);\n"
                      "insert into UCZNIOWIE values (9, 5, 3, 'N', '9', '', '', 1, 2, 0);\n" +
                      std::string(kWierszeDziennika)),
              "");
    // A current student whose mother has no guardian record: the details find no row.
    ASSERT_EQ(createFirebirdDatabase(
                  folder_ / "bez_matki.gdb",
                  std::string(kSchematDziennika) + std::string(kWierszeDziennika) +
                      "insert into UCZNIOWIE values (9, 5, 1, 'N', '9', 'x', 'y', 1, 77, 0);\n"),
              "");
    // The server gets a copy of its own, so the embedded imports of Uczniowie.gdb and the server
    // do not open the same file.
    fs::copy_file(folder_ / "Uczniowie.gdb", folder_ / "serwer.gdb");
    // isql cannot create a file with Polish letters in its name; the imports must open one.
    fs::rename(folder_ / "szkola.gdb", folder_ / fsPath("szkoła.gdb"));
    // Started last, when the databases are in place. The constructor gives no result, so a failed
    // start is read from error(). The server's own folder lies inside folder_, which ties its
    // lifetime to that folder.
    server_ = std::make_unique<FirebirdTestServer>(folder_ / "server");
    ASSERT_EQ(server_->error(), "");
  }

  // The server goes first because its files are below folder_, and a running server could still be
  // using them while they are deleted. An empty folder_ means that set-up returned early and there
  // is nothing to remove.
  static void TearDownTestSuite() {
    server_.reset();
    if (!folder_.empty()) {
      fs::remove_all(folder_);
    }
  }

  // GTEST_SKIP returns from SetUp and keeps the test body from running, so root_ may stay null in
  // that case.
  void SetUp() override {
    if (!firebirdInstalled()) {
      GTEST_SKIP() << "Firebird 3 is not installed (scripts/install-deps.sh installs it)";
    }
    root_ = std::make_unique<TempDataRoot>();
    // The one declension known to the imports: Łódź becomes Łodzi, which the tests expect as the
    // birthplace and as the school's town in the gradebook import. Żyrardów is left out on purpose
    // of the gradebook test, which expects it undeclined. The file is written in CP1250 with CRLF
    // line ends.
    root_->writeFile("odmiana.ini", utf8ToCp1250("[odmiany]\r\nŁódź=Łodzi\r\n"));
  }

  // Path of a suite database as a UTF-8 command-line argument. The name passes through fsPath, so
  // Polish letters work, as in szkoła.gdb. The file need not exist: the refusal test asks for
  // brak.gdb.
  static std::string baza(std::string_view name) { return utf8(folder_ / fsPath(name)); }

  // The data root goes in front of the command words, so a test lists just the command and its
  // arguments. The input reaches the process on standard input, and it is empty by default, so a
  // question asked by the command finds no answer there.
  ProcessResult cli(std::vector<std::string> arguments, std::string_view input = {}) const {
    arguments.insert(arguments.begin(), {"--data-root", utf8(root_->path())});
    return runCli(arguments, input);
  }

  // Template parameters of the certificate template: P, L and F.
  void parametry(int P, int L, int F) const {
    // For example, parametry(3, 2, 0) writes pozJezykaSwiad=3, liczbaJezykowSwiad=2 and
    // liczbaStalychSwiad=0. It has to be called before cli, because the process reads the file
    // while it runs.
    root_->writeFile("szablony/swiadparam.ini",
                     utf8ToCp1250("[" + std::string(kWzor) + "]\r\narkusz=SP/4 arkusz ocen\r\n" +
                                  "pozJezykaSwiad=" + std::to_string(P) + "\r\n" +
                                  "liczbaJezykowSwiad=" + std::to_string(L) + "\r\n" +
                                  "liczbaStalychSwiad=" + std::to_string(F) + "\r\n"));
  }

  // Builds the path without checking that the document exists, so it also serves the checks that a
  // file is absent. The unit is given in its folder form: the school listed as Gimnazjum "Orzeł"
  // nr 2* has the folder Gimnazjum _Orzeł_ nr 2_, with an underscore for each quote and for the
  // asterisk.
  static fs::path plik(std::string_view unit, std::string_view klasa, std::string_view name) {
    return classFolder(unit, klasa) / fsPath(std::string(name) + ".xml");
  }

  // Compares just the listed fields, so a test says nothing about the others. Fields is a map, so
  // a path listed twice would be checked once. If the document cannot be loaded, the ASSERT leaves
  // this helper but not the calling test, which goes on with its next check.
  static void expectFields(const fs::path& file, const Fields& expected) {
    TXMLParser document;
    ASSERT_TRUE(document.load(file)) << file;
    for (const auto& [path, value] : expected) {
      EXPECT_EQ(document.readField(path), value) << utf8(file.filename()) << " " << path;
    }
  }

  // Nothing below świadectwa and no archive: the data root as it was.
  void expectNothingWritten() const {
    // is_empty throws when the folder does not exist, so this relies on the data root having a
    // świadectwa folder from the start. It also means that a test using this check must not create
    // students first.
    EXPECT_TRUE(fs::is_empty(root_->path() / fsPath("świadectwa")));
    EXPECT_FALSE(fs::exists(root_->path() / "archiwum" / "auto"));
  }

  static fs::path folder_;
  static std::unique_ptr<FirebirdTestServer> server_;
  // A pointer rather than a plain member, so that the folder is made in SetUp after the check for
  // Firebird, not for tests that are skipped.
  std::unique_ptr<TempDataRoot> root_;
};

// Static members that are not inline need this definition outside the class. The empty path is
// also the sign that no databases were made.
fs::path DatabaseImportTest::folder_;
std::unique_ptr<FirebirdTestServer> DatabaseImportTest::server_;

// The whole output is compared, so an extra row from an older year or of an inactive student would
// fail the test. The first column is the key that --student takes, as the test with 100 and 102
// shows.
TEST_F(DatabaseImportTest, PreviousVersionListsTheNewestYearWithActiveStudents) {
  const ProcessResult result = cli({"import", "previous-version", baza("szkoła.gdb"), "--list"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out,
            "102\tSP Łąka\t1b\tOpisowa Ola\n"
            "101\tSP Łąka\t4a\tĆwik Jan\n"
            "100\tSP Łąka\t4a\tŻółkowska Zofia\n");
}

// The options answer in advance what the import would ask for: kind, templates and grades. With
// parametry(3, 2, 0) the two languages come first, in przedmiot1 and przedmiot2. The other three
// subjects follow in 3 to 5, each with its grade under the same number, and 6 stays empty.
TEST_F(DatabaseImportTest, PreviousVersionWithGrades) {
  parametry(3, 2, 0);
  const ProcessResult result = cli(
      {"import", "previous-version", baza("szkoła.gdb"), "--kind", std::string(kSzkolaPodstawowa),
       "--certificate", std::string(kWzor), "--sheet", "SP/4 arkusz ocen", "--grades", "yes"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_THAT(result.err, HasSubstr("Koniec importu: Import danych wykonany pomyślnie"));
  // A run that imports leaves an automatic archive behind. The tests of refused runs check the
  // opposite.
  EXPECT_TRUE(fs::exists(root_->path() / "archiwum" / "auto"));

  const fs::path zofia = plik("SP Łąka", "4a", "Żółkowska Zofia");
  TXMLParser document;
  ASSERT_TRUE(document.load(zofia));
  // The template names are read through their own accessors, not by a field path, so expectFields
  // cannot check them and the document is loaded here as well.
  EXPECT_EQ(document.certificateTemplate(), kWzor);
  EXPECT_EQ(document.sheetTemplate(), "SP/4 arkusz ocen");
  expectFields(
      zofia, {{"./uczen/imie_nazwisko", "Zofia Anna Żółkowska"},
              {"./uczen/rok_urodzenia", "2001"},
              {"./uczen/dzien_miesiac_urodzenia", "5 marca"},
              {"./uczen/miejscowosc_urodzenia", "Łodzi"},
              {"./uczen/miejscowosc_urodzenia_m", "Łódź"},
              {"./uczen/wojewodztwo_urodzenia", "łódzkie"},
              {"./uczen/pesel", "01230512345"},
              {"./uczen/aluby", "a"},
              {"./uczen/alubkreska", "a"},
              {"./uczen/kalubkreska", "ka"},
              {"./uczen/numer_ucznia", "17"},
              {"./uczen/kreskalubnie", "-"},
              {"./uczen/ilube", "ę"},
              {"./jednostka/rok_szkolny1", "2008"},
              {"./jednostka/rok_szkolny2", "2009"},
              {"./jednostka/nazwa_placowki1", "Szkoła Podstawowa nr 7"},
              {"./jednostka/miejscowosc", "Łódź"},
              {"./jednostka/dlugosc_okresu_nauczania", "6"},
              {"./jednostka/dzien_miesiac_rady", "20 czerwca"},
              {"./jednostka/rok_rady", "2009"},
              {"./klasa/egzamin_zawodowy_dzien_miesiac", "4 maja"},
              {"./klasa/tytul_zawodowy", "technik żeglugi"},
              {"./klasa/zawod_klasy", "ogólny"},
              {"./klasa/matura_dzien_miesiac", "15 maja"},
              {"./klasa/przedmiot_profilu1", "informatyka"},
              // P = 3, L = 2, F = 0: the languages take rows 3 and 4, religion and behaviour none.
              {"./uczen/oceny/przedmiot1", "angielski"},
              {"./uczen/oceny/przedmiot2", "niemiecki"},
              {"./uczen/oceny/przedmiot3", "język polski"},
              {"./uczen/oceny/przedmiot4", "historia"},
              {"./uczen/oceny/przedmiot5", "matematyka"},
              {"./uczen/oceny/przedmiot6", ""},
              {"./uczen/oceny/ocena1", "bardzo dobry"},
              {"./uczen/oceny/ocena2", "dobry"},
              {"./uczen/oceny/ocena3", "dostateczny"},
              {"./uczen/oceny/ocena4", "dopuszczający"},
              {"./uczen/oceny/ocena5", "celujący"},
              {"./uczen/oceny/ocena6", ""},
              {"./uczen/oceny/zajecia_w_profilu1", "informatyka"},
              {"./uczen/oceny/zajecia_w_profilu_ocena1", "celujący"},
              {"./uczen/oceny/zajecia_dodatkowe1", "chór"},
              {"./uczen/oceny/zajecia_dodatkowe_ocena1", "dobry"},
              {"./uczen/oceny/ocena_zachowanie", "wzorowe"},
              {"./uczen/oceny/ocena_religia", "bardzo dobry"},
              {"./uczen/oceny/szczegolne_osiagniecia", "konkurs „Mistrz ortografii”"},
              {"./uczen/oceny/indywidualny_program", "brak"},
              {"./uczen/oceny/ocena_pisemna1", "bardzo dobry"},
              {"./uczen/oceny/ocena_pisemna2", "celujący"},
              {"./uczen/oceny/ocena_pisemna3", "dostateczny"},
              {"./uczen/oceny/przedmiot_pisemny1", "matematyka"},
              {"./uczen/oceny/przedmiot_pisemny2", "biologia"}});
  // The two spaces in the full name come from an empty second name: first name, space, nothing,
  // space, surname. This student also shows the masculine endings, where the previous one has the
  // feminine "a" and "ka".
  expectFields(plik("SP Łąka", "4a", "Ćwik Jan"), {{"./uczen/imie_nazwisko", "Jan  Ćwik"},
                                                   {"./uczen/aluby", "y"},
                                                   {"./uczen/alubkreska", "-"},
                                                   {"./uczen/kalubkreska", "-"},
                                                   {"./uczen/kreskalubnie", "nie"},
                                                   {"./uczen/ilube", "i"},
                                                   {"./uczen/numer_ucznia", ""}});
  // A pupil graded in words. The texts go to the two descriptive fields, each entry closed by <BR>
  // and an additional activity introduced by its name and a dash, while the numbered subject and
  // grade slots stay empty.
  expectFields(plik("SP Łąka", "1b", "Opisowa Ola"),
               {{"./uczen/rok_urodzenia", ""},
                {"./uczen/oceny/zajecia_obowiazkowe_opisowe", "Ola czyta płynnie.<BR>"},
                {"./uczen/oceny/zajecia_dodatkowe_opisowe", "chór - Śpiewa czysto.<BR>"},
                {"./uczen/oceny/przedmiot1", ""},
                {"./uczen/oceny/ocena1", ""}});
}

// Repeating --student picks several pupils, so key 101 must be left out. With F = 2, two subjects
// are dropped after the languages: język polski and historia, at 3 and 4 in the test above, are
// gone and matematyka moves up from 5 to 3.
TEST_F(DatabaseImportTest, PreviousVersionWithoutGradesAndFixedNames) {
  parametry(3, 2, 2);
  const ProcessResult result =
      cli({"import", "previous-version", baza("szkoła.gdb"), "--student", "100", "--student", "102",
           "--certificate", std::string(kWzor), "--kind", std::string(kSzkolaPodstawowa)},
          "");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // No terminal: the grades question is answered "no".
  EXPECT_THAT(result.err, HasSubstr("Czy chcesz importować oceny uczniów?"));
  EXPECT_FALSE(fs::exists(plik("SP Łąka", "4a", "Ćwik Jan")));
  // Without grades the subject names are still imported, also for the profile and the written
  // exams, but the grade fields beside them stay empty.
  expectFields(plik("SP Łąka", "4a", "Żółkowska Zofia"),
               {{"./uczen/oceny/przedmiot1", "angielski"},
                {"./uczen/oceny/przedmiot2", "niemiecki"},
                {"./uczen/oceny/przedmiot3", "matematyka"},
                {"./uczen/oceny/przedmiot4", ""},
                {"./uczen/oceny/ocena1", ""},
                {"./uczen/oceny/ocena3", ""},
                {"./uczen/oceny/zajecia_w_profilu1", "informatyka"},
                {"./uczen/oceny/zajecia_w_profilu_ocena1", ""},
                {"./uczen/oceny/przedmiot_pisemny1", "matematyka"},
                {"./uczen/oceny/ocena_pisemna1", ""}});
  // The descriptive texts count as grades, so a "no" leaves them out too.
  expectFields(plik("SP Łąka", "1b", "Opisowa Ola"),
               {{"./uczen/oceny/zajecia_obowiazkowe_opisowe", ""},
                {"./uczen/oceny/zajecia_dodatkowe_opisowe", ""}});
}

// No --certificate is given and no student has a template yet. The command line itself is well
// formed, so the exit code is 1 and not the 2 of a usage error. The document must already exist
// after the refusal, because expectFields has to load it.
TEST_F(DatabaseImportTest, PreviousVersionNeedsACertificateTemplateForEveryone) {
  const ProcessResult result = cli({"import", "previous-version", baza("szkoła.gdb"), "--kind",
                                    std::string(kSzkolaPodstawowa), "--grades", "yes"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.err, HasSubstr("Brak przypisanego wzoru.: Należy przypisać każdemu uczniowi "
                                    "wzór świadectwa!"));
  // The documents wait for their templates; no archive, nothing imported.
  expectFields(plik("SP Łąka", "4a", "Żółkowska Zofia"), {{"./uczen/pesel", ""}});
  EXPECT_FALSE(fs::exists(root_->path() / "archiwum" / "auto"));
}

TEST_F(DatabaseImportTest, GradebookImport) {
  // An earlier document with gradebook slots beyond the twelve grades.
  const fs::path earlier = root_->makeStudent("Gimnazjum _Orzeł_ nr 2_", "1A", "Kowalska Maria");
  {
    TXMLParser document;
    ASSERT_TRUE(document.load(earlier));
    document.writeField("./uczen/oceny/przedmiot_dziennik13", "stary");
    document.writeField("./uczen/oceny/ocena_dziennik13", "3");
    // The import empties the name and the grade of an unused slot but leaves its id, so 99 must
    // still be there afterwards.
    document.writeField("./uczen/oceny/id_przedmiot_dziennik13", "99");
    // Slot 19 lies just past the range 1 to 18 that the import clears, so this value proves the
    // upper limit.
    document.writeField("./uczen/oceny/przedmiot_dziennik19", "zostaje");
    ASSERT_TRUE(document.save(earlier));
  }
  // Nowak's sex "X" leaves the endings he has.
  const fs::path nowak = root_->makeStudent("Gimnazjum _Orzeł_ nr 2_", "10A", "Nowak Piotr");
  {
    TXMLParser document;
    ASSERT_TRUE(document.load(nowak));
    // Feminine endings for a man, so that an import which fell back to the masculine ones would be
    // noticed.
    document.writeField("./uczen/aluby", "a");
    document.writeField("./uczen/alubkreska", "a");
    document.writeField("./uczen/kalubkreska", "ka");
    ASSERT_TRUE(document.save(nowak));
  }
  const ProcessResult result =
      cli({"import", "gradebook", baza("Uczniowie.gdb"), "--replace", "no", "--repeat"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_THAT(result.err, HasSubstr("UZUPEŁNIJ OCENAMI Z DZIENNIKA KRV/pliku SOU"));
  // odmiana.ini has no entry for this town, so the run reports that it keeps the name unchanged.
  EXPECT_THAT(result.err, HasSubstr("Odmiana: Żyrardów - Żyrardów (bez odmiany)"));

  const Fields maria = {
      {"./import_z_dziennika", "TAK"},
      {"./uczen/imie_nazwisko", "Maria Anna Kowalska"},
      {"./uczen/rok_urodzenia", "2005"},
      {"./uczen/dzien_miesiac_urodzenia", "7 maja"},
      // The confirmed declension keeps Żyrardów as its own locative.
      {"./uczen/miejscowosc_urodzenia", "Żyrardów"},
      {"./uczen/miejscowosc_urodzenia_m", "Żyrardów"},
      {"./uczen/numer_w_dzienniku", "4"},
      {"./uczen/numer_ucznia", "12"},
      {"./uczen/arkusz_ocen/adres_zamieszkania_ucznia", "ul. Polna 5, 00-001 Warszawa"},
      {"./uczen/arkusz_ocen/imiona_nazwiska_adresy_rodzicow",
       "Jan Kowalski, adres: ul. Polna 5, 00-001 Ząbki; Ewa Kowalska, adres: ul.  5, 00-001 "
       "Ząbki"},
      {"./jednostka/nazwa_placowki1", "Gimnazjum \"Orzeł\" nr 2*"},
      {"./jednostka/miejscowosc", "Łodzi"},
      {"./klasa/profil_klasy", "matematyczny"},
      {"./klasa/specjalizacja_klasy", "informatyka"},
      {"./klasa/uczeszczal_do_klasy", "pierwszej"},
      {"./klasa/promowany_do_klasy", "drugiej"},
      {"./uczen/aluby", "a"},
      {"./uczen/kalubkreska", "ka"},
      {"./uczen/oceny/ocena_zachowanie_dziennik", "5"},
      {"./uczen/oceny/przedmiot_dziennik12", "geografia"},
      {"./uczen/oceny/ocena_dziennik12", "5"},
      {"./uczen/oceny/id_przedmiot_dziennik12", "12"},
      {"./uczen/oceny/przedmiot_dziennik13", ""},
      {"./uczen/oceny/ocena_dziennik13", ""},
      {"./uczen/oceny/id_przedmiot_dziennik13", "99"},
      {"./uczen/oceny/przedmiot_dziennik19", "zostaje"},
      {"./uczen/oceny/szczegolne_osiagniecia", "olimpiada „Łączność”<BR>konkurs 'Żak'"}};
  // The same path as before the run: here the existing document is updated under its short name,
  // although the full name inside it now has the second name too. The office import renames the
  // file instead.
  expectFields(earlier, maria);
  // 10A reads the register of level 1; no grades, so slots 1 to 18 are emptied.
  expectFields(nowak, {{"./uczen/numer_w_dzienniku", "7"},
                       {"./uczen/aluby", "a"},
                       {"./uczen/alubkreska", "a"},
                       {"./uczen/kalubkreska", "ka"},
                       {"./uczen/oceny/przedmiot_dziennik1", ""},
                       {"./uczen/oceny/szczegolne_osiagniecia", ""},
                       {"./klasa/uczeszczal_do_klasy", "dziesiątej"}});
  // In this database he is not among the current students. The databases zla_klasa.gdb and
  // bez_matki.gdb each add a row that makes him one.
  EXPECT_FALSE(fs::exists(plik("Gimnazjum _Orzeł_ nr 2_", "1A", "Dawny Adam")));
}

// Reads the same database as the gradebook test, so the differences come from the command. Quotes
// are stored as &quot; and &apos;, achievements are joined by a semicolon instead of <BR>,
// addresses are put together in another order, and the gradebook fields stay empty.
TEST_F(DatabaseImportTest, SchoolOfficeImport) {
  // The short-named document has to exist beforehand, otherwise its absence after the import would
  // prove nothing.
  root_->makeStudent("Gimnazjum _Orzeł_ nr 2_", "1A", "Kowalska Maria");
  const ProcessResult result =
      cli({"import", "office", baza("Uczniowie.gdb"), "--replace", "yes", "--achievements", "yes"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_THAT(result.err, HasSubstr("Koniec importu: Import danych wykonany pomyślnie"));
  // The second name makes the file name; the short-named file it replaces is gone.
  EXPECT_FALSE(fs::exists(plik("Gimnazjum _Orzeł_ nr 2_", "1A", "Kowalska Maria")));
  expectFields(
      plik("Gimnazjum _Orzeł_ nr 2_", "1A", "Kowalska Maria Anna"),
      {{"./import_z_dziennika", ""},
       {"./uczen/numer_w_dzienniku", ""},
       {"./uczen/oceny/indywidualny_program", "nauczanie indywidualne"},
       {"./jednostka/nazwa_placowki1", "Gimnazjum &quot;Orzeł&quot; nr 2"},
       {"./uczen/arkusz_ocen/adres_zamieszkania_ucznia", "00-001 Warszawa, ul. Polna 5"},
       {"./uczen/arkusz_ocen/imiona_nazwiska_adresy_rodzicow",
        "Jan Kowalski 00-001 Warszawa, Ząbki ul. Polna 5; Ewa Kowalska 00-001 Warszawa, Ząbki 5"},
       {"./uczen/arkusz_ocen/rok_szkolny_przyjecia1", "2020"},
       {"./uczen/arkusz_ocen/rok_szkolny_przyjecia2", "2021"},
       {"./uczen/arkusz_ocen/przyjety_do_klasy", "pierwszej"},
       {"./uczen/oceny/szczegolne_osiagniecia", "olimpiada „Łączność”;konkurs &apos;Żak&apos;"}});
  expectFields(plik("Gimnazjum _Orzeł_ nr 2_", "10A", "Nowak Piotr"),
               {{"./uczen/arkusz_ocen/przyjety_do_klasy", "trzeciej"},
                {"./uczen/arkusz_ocen/rok_szkolny_przyjecia1", ""},
                {"./uczen/oceny/szczegolne_osiagniecia", ""}});
}

// The class has level -1 and letter Z, which gives the name -1Z. It begins with a minus sign, so
// no level can be read from it.
TEST_F(DatabaseImportTest, AFailedStudentStopsTheRunAndIsLeftUnwritten) {
  const ProcessResult result = cli({"import", "gradebook", baza("zla_klasa.gdb")});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.err, HasSubstr("Błąd importu danych: Import danych nie powiódł się. Aby "
                                    "dokończyć operację konieczne jest ponowne przeprowadzenie "
                                    "importu. Nie można zaimportować ucznia Dawny Adam: nazwa "
                                    "klasy -1Z nie zaczyna się od cyfry."));
  // The two valid students are written and counted, although the failing one was inserted first.
  // Their documents stay after the error, and so does the archive, unlike in a run refused at the
  // start.
  EXPECT_THAT(result.err, HasSubstr("Zaimportowano uczniów: 2."));
  expectFields(plik("Gimnazjum _Orzeł_ nr 2_", "1A", "Kowalska Maria"),
               {{"./uczen/numer_w_dzienniku", "4"}});
  expectFields(plik("Gimnazjum _Orzeł_ nr 2_", "10A", "Nowak Piotr"),
               {{"./uczen/numer_w_dzienniku", "7"}});
  EXPECT_FALSE(fs::exists(plik("Gimnazjum _Orzeł_ nr 2_", "-1Z", "Dawny Adam")));
  EXPECT_TRUE(fs::exists(root_->path() / "archiwum" / "auto"));
}

TEST_F(DatabaseImportTest, AStudentWithoutDetailsGetsEmptyFields) {
  const fs::path dawny = root_->makeStudent("Gimnazjum _Orzeł_ nr 2_", "1A", "Dawny Adam");
  {
    TXMLParser document;
    ASSERT_TRUE(document.load(dawny));
    // Values that the database does not have. They must be gone afterwards, which shows that
    // missing details overwrite a field with nothing instead of leaving the old content.
    document.writeField("./uczen/pesel", "00000000000");
    document.writeField("./uczen/numer_ucznia", "5");
    ASSERT_TRUE(document.save(dawny));
  }
  const ProcessResult result = cli({"import", "office", baza("bez_matki.gdb"), "--student", "9",
                                    "--replace", "no", "--achievements", "no"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // Only what comes from the details is emptied. The class in words and the masculine ending are
  // still filled in.
  expectFields(dawny, {{"./uczen/pesel", ""},
                       {"./uczen/numer_ucznia", ""},
                       {"./uczen/rok_urodzenia", ""},
                       {"./jednostka/nazwa_placowki1", ""},
                       {"./uczen/arkusz_ocen/przyjety_do_klasy", "pierwszej"},
                       {"./uczen/aluby", "y"}});
}

TEST_F(DatabaseImportTest, RefusedDatabasesLeaveTheDataAsTheyWere) {
  // The arguments follow the word "import", input is what the process gets on standard input, and
  // message is a part of the expected error text.
  struct Case {
    std::vector<std::string> arguments;
    std::string input;
    std::string message;
  };
  const std::string port = std::to_string(server_->port());
  const std::string serwer = baza("serwer.gdb");
  // The first two cases separate a server that rejects the password from a port where no server
  // answers, which is why the second one sends the right password. The two gradebook files differ
  // in the same way: szkoła.gdb is a database of another kind, bez_ocen.gdb has the right tables
  // but no rows.
  const std::vector<Case> cases = {
      {{"office", serwer, "--host", "127.0.0.1", "--port", port, "--password-stdin"},
       "zle-haslo\n",
       "Błąd połączenia: Połączenie do bazy danych Ruvadurovuvu / Dziennika nie powiodło się. "
       "Sprawdź jeszcze raz dane połączenia.  Serwer baz danych odrzucił login lub hasło."},
      {{"gradebook", serwer, "--host", "127.0.0.1", "--port", "1", "--password-stdin"},
       server_->password() + "\n",
       "Serwer bazodanowy nie jest uruchomiony: Proszę uruchomić serwer bazodanowy."},
      {{"previous-version", baza("brak.gdb")},
       "",
       "Błąd połączenia: Połączenie do bazy danych Świadectw nie powiodło się."},
      {{"previous-version", baza("Uczniowie.gdb")},
       "",
       "Wskazana baza danych nie zawiera tabeli ROK_SZKOLNY"},
      {{"gradebook", baza("szkoła.gdb")},
       "",
       "Niepoprawna baza danych: Wskazany plik nie zawiera ocen programu Dziennik KRV."},
      {{"gradebook", baza("bez_ocen.gdb")},
       "",
       "Błędna baza danych: Wskazany plik nie zawiera bazy danych ocen programu Dziennik KRV."},
      {{"office", baza("bez_ocen.gdb")},
       "",
       "Brak uczniów.: W wybranej bazie danych nie ma żadnych uczniów."},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"import"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const ProcessResult result = cli(arguments, c.input);
    EXPECT_EQ(result.exitCode, 1) << c.message << "\n" << result.err;
    EXPECT_THAT(result.err, HasSubstr(c.message));
    // The rejected password must not be repeated in the error text. The first case is the one that
    // sends it.
    EXPECT_THAT(result.err, ::testing::Not(HasSubstr("zle-haslo")));
    // Checked inside the loop because the cases share one data root: this way the failure shows up
    // with the case that wrote something.
    expectNothingWritten();
  }
}

// The password is the first line of standard input, closed by a newline. The school name in the
// list is the one from the database, with its quotes and asterisk, not the folder form.
TEST_F(DatabaseImportTest, ThroughTheServerWithThePasswordOnStdin) {
  const ProcessResult result =
      cli({"import", "gradebook", baza("serwer.gdb"), "--host", "127.0.0.1", "--port",
           std::to_string(server_->port()), "--password-stdin", "--list"},
          server_->password() + "\n");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out,
            "1\tGimnazjum \"Orzeł\" nr 2*\t1A\tKowalska Maria\n"
            "2\tGimnazjum \"Orzeł\" nr 2*\t10A\tNowak Piotr\n");
}

}  // namespace
}  // namespace cenzurka::test
