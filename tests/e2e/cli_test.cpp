// cenzurka-cli end to end: the real binary on a temporary data root.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/accounts.h"
#include "store/atomic_file.h"
#include "store/paths.h"
#include "support/run_process.h"
#include "support/temp_data_root.h"

namespace cenzurka::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace fs = std::filesystem;

// Compared as exact text at the start of --help and again in every exit-2 case, so a change to the
// program's usage line must be repeated here, down to the Polish letters and the three dots.
const std::string kUsageLine =
    "Użycie: cenzurka-cli [--data-root KATALOG] [--yes|--no] POLECENIE [ARGUMENTY...]";

// Returns the raw bytes, so callers compare files byte for byte, line ends included. A failed read
// marks the test as failed and names the file, but does not stop it; the caller goes on with
// whatever the buffer holds.
std::string fileText(const fs::path& file) {
  std::string bytes;
  EXPECT_TRUE(readWholeFile(file, bytes)) << utf8(file);
  return bytes;
}

// GoogleTest builds a new fixture object for each test, so each one starts on its own data root
// and cannot see the units, classes or students another test made.
class CliTest : public ::testing::Test {
 protected:
  // Puts the fixture's root in front of the command, where global options stand. The vector is
  // taken by value because it is changed here. Tests that need another root, text on stdin or
  // extra environment variables call runCli directly.
  ProcessResult cli(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {"--data-root", utf8(root_.path())});
    return runCli(arguments);
  }

  // The value of a field as `get` prints it, without the line end.
  std::string field(const fs::path& file, const std::string& path) const {
    // With one file and no --class or --unit, get prints the bare value without a path column,
    // which is what makes the simple cut below possible.
    const ProcessResult result = cli({"get", utf8(file), path});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(result.out, ::testing::EndsWith("\n"));
    // Cuts off just the final line end: "ka\n" gives "ka" and "\n" gives "". No output at all also
    // gives "", and then the line end check above has already failed the test.
    return result.out.empty() ? "" : result.out.substr(0, result.out.size() - 1);
  }

  // Writes through the binary instead of editing the XML, so the value goes through the same path
  // checks and typography as a user's. A refusal fails the test but lets it run on, so later
  // expectations may fail as a consequence.
  void set(const fs::path& file, const std::string& path, const std::string& value) const {
    const ProcessResult result = cli({"set", utf8(file), path, value});
    EXPECT_EQ(result.exitCode, 0) << result.err;
  }

  TempDataRoot root_;
};

// Runs without any data root, since help must work before there is one.
TEST_F(CliTest, HelpListsEveryCommandWithItsArguments) {
  const ProcessResult result = runCli({"--help"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_THAT(result.out, StartsWith(kUsageLine));
  for (const char* command :
       {"init [--from KATALOG] [--admin-password-stdin]", "units", "classes JEDNOSTKA",
        "students JEDNOSTKA [KLASA]", "add-student JEDNOSTKA KLASA NAZWISKO_I_IMIONA",
        "get PLIK... POLE [--class JEDNOSTKA/KLASA]... [--unit JEDNOSTKA]...",
        "set PLIK POLE WARTOŚĆ", "attr PLIK wzor|wzorArkusza|czyGotowe [WARTOŚĆ]",
        "average PLIK... [--class JEDNOSTKA/KLASA]... [--unit JEDNOSTKA]...",
        "repair-endings PLIK"}) {
    // The line break and two spaces in front and the line break behind pin the whole line. Without
    // them "units" would also be found inside a longer line, and a command that gained or lost an
    // argument could still pass.
    EXPECT_THAT(result.out, HasSubstr("\n  " + std::string(command) + "\n")) << command;
  }
}

// Exit code 2 means the command line itself is wrong. A well-formed command that cannot be carried
// out gives 1, as the later tests check, so scripts can tell the two apart.
TEST_F(CliTest, BadUsageExitsWithTwoAndPrintsTheUsageLine) {
  const std::string file = utf8(root_.makeStudent("Szkoła", "1a", "Nowak Jan"));
  const std::string root = utf8(root_.path());
  // An empty reason stands for a call with no arguments, which prints the usage without an
  // explanation. A missing --data-root value, an empty one after the equals sign and an empty
  // separate argument must all give the same message.
  const struct {
    std::vector<std::string> arguments;
    std::string reason;
  } cases[] = {
      {{}, ""},
      {{"--data-root", root, "frobnicate"}, "nieznane polecenie „frobnicate”"},
      {{"--bogus", "units"}, "nieznana opcja „--bogus”"},
      {{"--data-root"}, "opcja --data-root wymaga katalogu"},
      {{"--data-root=", "units"}, "opcja --data-root wymaga katalogu"},
      {{"--data-root", "", "units"}, "opcja --data-root wymaga katalogu"},
      {{"--data-root=" + root, "--data-root", root, "units"},
       "opcja --data-root podana więcej niż raz"},
      {{"--yes", "--no", "units"}, "opcje --yes i --no wykluczają się"},
      {{"--data-root", root, "classes"}, "polecenie classes przyjmuje argumenty: JEDNOSTKA"},
      {{"--data-root", root, "units", "Szkoła"}, "polecenie units nie przyjmuje argumentów"},
      {{"--data-root", root, "set", file, "./uczen/pesel"},
       "polecenie set przyjmuje argumenty: PLIK POLE WARTOŚĆ"},
      {{"--data-root", root, "attr", file, "kolor"},
       "nieznany atrybut „kolor”; atrybuty to wzor, wzorArkusza i czyGotowe"},
      {{"--data-root", root, "init", "--to", root},
       "polecenie init przyjmuje tylko opcje --from KATALOG i --admin-password-stdin"},
      {{"--data-root", root, "init", "--admin-password", "hasło"},
       "polecenie init przyjmuje tylko opcje --from KATALOG i --admin-password-stdin"},
  };
  for (const auto& c : cases) {
    const ProcessResult result = runCli(c.arguments);
    // The reason gets its own line only when there is one; for the empty call stderr must start
    // directly with the usage line. The comparison below is exact, so any additional output on
    // stderr fails the case.
    const std::string reasonLine = c.reason.empty() ? "" : "cenzurka-cli: " + c.reason + "\n";
    EXPECT_EQ(result.exitCode, 2) << c.reason;
    EXPECT_EQ(result.out, "") << c.reason;
    EXPECT_EQ(result.err, reasonLine + kUsageLine + "\nLista poleceń: cenzurka-cli --help\n");
  }
}

// The target folder does not exist yet and has a space and a Polish letter in its name, so init
// must create it and handle such paths.
TEST_F(CliTest, InitLaysTheDataInWithoutOverwritingAndCreatesSwiadectwa) {
  const fs::path target = root_.path() / fsPath("nowa instalacja ż");
  const fs::path empty = target / "szablony" / fsPath(kPusteSwiadectwo);

  ProcessResult result =
      runCli({"--data-root", utf8(target), "init", "--admin-password-stdin"}, "hasło\n");
  // Stops the test here on failure, because the steps below read and overwrite files this run has
  // to create.
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(fs::is_directory(target / fsPath(kSwiadectwa)));
  EXPECT_EQ(fileText(empty), fileText(fs::path(fsPath(CENZURKA_SOURCE_DATA_DIR)) / "szablony" /
                                      fsPath(kPusteSwiadectwo)));
  EXPECT_THAT(result.out, HasSubstr("pozostawiono istniejących: 0"));

  // Stands for a template the user has edited. The second init must leave it alone, which shows
  // both in the bytes and in the count of copied files being 0.
  ASSERT_TRUE(writeFileAtomically(empty, "zmieniony przez użytkownika"));
  // No password is given this time, and init still succeeds, because the account file from the
  // first run is already there.
  result = runCli({"--data-root", utf8(target), "init"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(fileText(empty), "zmieniony przez użytkownika");
  EXPECT_THAT(result.out, HasSubstr("Skopiowano plików: 0"));
}

TEST_F(CliTest, InitTakesTheDataFromTheGivenFolder) {
  const fs::path source = root_.path() / fsPath("źródło danych");
  const fs::path target = root_.path() / "cel";
  // The source holds this one file and no certificates folder, so finding that folder in the
  // target below shows that init makes it itself instead of copying it.
  root_.writeFile("źródło danych/frazy/zachowanie ucznia.csv", "wzorowe");

  const ProcessResult result = runCli(
      {"--data-root", utf8(target), "init", "--from", utf8(source), "--admin-password-stdin"},
      "hasło\n");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(fileText(target / "frazy" / fsPath("zachowanie ucznia.csv")), "wzorowe");
  EXPECT_TRUE(fs::is_directory(target / fsPath(kSwiadectwa)));
}

// No password is given either, yet stderr must hold the message about the source folder and
// nothing else, so a wrong source is what the user hears about.
TEST_F(CliTest, InitRefusesAMissingSourceFolder) {
  const fs::path source = root_.path() / "brak";
  const ProcessResult result = cli({"init", "--from", utf8(source)});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "Przygotowanie katalogu danych: Nie ma katalogu z danymi instalacji „" +
                            utf8(source) + "”.\n");
}

// The default root depends on where the executable lies, so the test copies the binary into a
// folder of its own and gives it a certificates folder there. Running it from the build folder
// would look for data beside the build output.
TEST_F(CliTest, WithoutDataRootTheExecutablesFolderIsTheDataRoot) {
  const fs::path folder = root_.path() / fsPath("program ą");
  fs::create_directories(folder / fsPath(kSwiadectwa) / fsPath("Szkoła przy programie"));
  fs::copy_file(CENZURKA_CLI_PATH, folder / "cenzurka-cli");
  // Replaces the mode of the copy with read, write and execute for the owner, so that it can be
  // started whatever mode the copying left.
  fs::permissions(folder / "cenzurka-cli", fs::perms::owner_all);

  const ProcessResult result = runProcess(folder / "cenzurka-cli", {"units"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // The unit is a bare folder without any settings, and its kind is then listed as Gimnazjum.
  EXPECT_EQ(result.out, "Szkoła przy programie\tGimnazjum\n");
}

// The names are chosen so that byte order gives another result: it would put Ludwinów and Zespół
// before the lower-case lublin, and Łódź last. Polish order ignores case here, so b before d puts
// lublin first, and Ł comes between L and Z.
TEST_F(CliTest, UnitsAreListedInPolishOrderWithTheirSchoolKinds) {
  root_.makeUnit("Zespół Szkół nr 2", {"Technikum", true, false});
  root_.makeUnit("Łódź Szkoła nr 1", {"Szkoła podstawowa", true, false});
  root_.makeUnit("lublin filia");
  root_.makeUnit("Ludwinów");

  const ProcessResult result = cli({"units"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out,
            "lublin filia\tGimnazjum\n"
            "Ludwinów\tGimnazjum\n"
            "Łódź Szkoła nr 1\tSzkoła podstawowa\n"
            "Zespół Szkół nr 2\tTechnikum\n");
}

// The value of --data-root may follow an equals sign or be the next argument, and --yes or --no
// may stand before or after it. A command that asks nothing accepts both of them without effect.
TEST_F(CliTest, GlobalOptionsTakeTheirValueInEitherFormAndAnyOrder) {
  root_.makeClass("Szkoła nr 1", "1a");
  const std::string root = utf8(root_.path());
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--data-root=" + root, "--yes", "classes", "Szkoła nr 1"},
        {"--no", "--data-root", root, "classes", "Szkoła nr 1"},
        {"-h", "--data-root", root, "classes", "Szkoła nr 1"}}) {
    const ProcessResult result = runCli(arguments);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Help wins over a complete command: with -h the classes are not listed, although the rest of
    // the line is valid.
    if (arguments.front() == "-h") {
      EXPECT_THAT(result.out, StartsWith(kUsageLine));
    } else {
      EXPECT_EQ(result.out, "1a\n");
    }
  }
}

// Made out of order on purpose, so the order of creation cannot pass for sorting.
TEST_F(CliTest, ClassesAreSorted) {
  root_.makeClass("Szkoła nr 1", "3b");
  root_.makeClass("Szkoła nr 1", "1a");
  root_.makeClass("Szkoła nr 1", "2 ą");

  const ProcessResult result = cli({"classes", "Szkoła nr 1"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "1a\n2 ą\n3b\n");
}

// The names ".." and "../.." lead to folders that do exist, namely the data root itself. A check
// that merely joined the name to the path and looked for a folder would accept them, so they must
// be refused as unknown names.
TEST_F(CliTest, UnknownUnitOrClassAndMissingSwiadectwaAreRefused) {
  root_.makeClass("Szkoła nr 1", "1a");
  const struct {
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {{"classes", "Szkoła nr 9"}, "Nieznana jednostka: Nie ma jednostki „Szkoła nr 9”.\n"},
      {{"classes", ".."}, "Nieznana jednostka: Nie ma jednostki „..”.\n"},
      {{"students", "Szkoła nr 1", "2a"},
       "Nieznana klasa: Nie ma klasy „2a” w jednostce „Szkoła nr 1”.\n"},
      {{"students", "Szkoła nr 1", "../.."},
       "Nieznana klasa: Nie ma klasy „../..” w jednostce „Szkoła nr 1”.\n"},
  };
  for (const auto& c : cases) {
    const ProcessResult result = cli(c.arguments);
    EXPECT_EQ(result.exitCode, 1) << c.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, c.err);
  }

  // Comes last because the cases above need the folder. Its absence is a different error from an
  // unknown unit, and the message tells the user which command creates it.
  fs::remove_all(root_.path() / fsPath(kSwiadectwa));
  const ProcessResult result = cli({"units"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "Brak danych: W katalogu danych „" + utf8(root_.path()) +
                            "” nie ma folderu „świadectwa”. Należy go utworzyć poleceniem "
                            "init.\n");
}

TEST_F(CliTest, StudentsRepairsADamagedFileAndKeepsItsCopy) {
  root_.makeStudent("Szkoła nr 1", "1a", "Kowalski Jan");
  // The end tag lacks its closing bracket, so the text is not well-formed XML, although a name can
  // still be seen in it.
  const std::string damaged = "<uczen><imie_nazwisko>Ewa Nowak</uczen";
  const fs::path file = root_.writeFile("świadectwa/Szkoła nr 1/1a/Nowak Ewa.xml", damaged);

  const ProcessResult result = cli({"students", "Szkoła nr 1", "1a"});
  // A repair counts as success: the exit code stays 0 and the notice goes to stderr, so stdout
  // remains a plain list of files.
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, "Kowalski Jan.xml\nNowak Ewa.xml\n");
  EXPECT_EQ(result.err,
            "Odczyt pliku: Plik ucznia Nowak Ewa.xml uległ uszkodzeniu. Utworzono nowy, pusty "
            "plik. Uszkodzony plik zachowano jako Nowak Ewa.xml.uszkodzony.\n");
  // The += operator adds to the file name without a separator, giving "Nowak Ewa.xml.uszkodzony";
  // the / operator would name a child of the file instead. The copy must hold the damaged bytes
  // unchanged, since the repaired file has none of the student's data.
  EXPECT_EQ(fileText(fs::path(file) += ".uszkodzony"), damaged);
  EXPECT_EQ(field(file, "./uczen/imie_nazwisko"), "");

  // The second listing finds a readable file and stays silent. The same stdout also shows that the
  // kept copy is not taken for a student.
  const ProcessResult again = cli({"students", "Szkoła nr 1", "1a"});
  EXPECT_EQ(again.out, result.out);
  EXPECT_EQ(again.err, "");
}

// Without a class the listing gains a first column with the class name. The setup adds things that
// must leave no line: the empty class 3a, the folder whose name starts with a dot, and a student
// of another unit.
TEST_F(CliTest, StudentsWithoutAClassListsTheWholeUnitAndRepairsAsItGoes) {
  root_.makeStudent("Szkoła nr 1", "2a", "Żak Łucja");
  root_.makeStudent("Szkoła nr 1", "2a", "Adamska Ewa");
  root_.makeStudent("Szkoła nr 1", "Ćmy", "Nowak Jan");
  root_.makeStudent("Szkoła nr 1", "1a", "Kowalski Jan");
  root_.makeClass("Szkoła nr 1", "3a");
  root_.makeStudent("Szkoła nr 1", ".ukryta", "Ukryty Jan");
  root_.makeStudent("Szkoła nr 2", "1a", "Obcy Jan");
  const fs::path damaged =
      root_.writeFile("świadectwa/Szkoła nr 1/Ćmy/Bąk Ola.xml", "<swiadectwo><uczen>");

  const ProcessResult result = cli({"students", "Szkoła nr 1"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out,
            "1a\tKowalski Jan.xml\n"
            "2a\tAdamska Ewa.xml\n"
            "2a\tŻak Łucja.xml\n"
            "Ćmy\tBąk Ola.xml\n"
            "Ćmy\tNowak Jan.xml\n");
  EXPECT_EQ(result.err,
            "Odczyt pliku: Plik ucznia Bąk Ola.xml uległ uszkodzeniu. Utworzono nowy, pusty "
            "plik. Uszkodzony plik zachowano jako Bąk Ola.xml.uszkodzony.\n");
  // The replacement for a damaged file is the blank template, byte for byte.
  EXPECT_EQ(fileText(damaged), fileText(root_.path() / "szablony/puste_swiadectwo.xml"));

  // Each line is what the listing of its class gives.
  EXPECT_EQ(cli({"students", "Szkoła nr 1", "Ćmy"}).out, "Bąk Ola.xml\nNowak Jan.xml\n");

  // A unit without classes is a valid, empty answer with exit code 0; an unknown unit is an error.
  // A script must be able to tell these apart although stdout is empty in both.
  root_.makeUnit("Pusta");
  const ProcessResult empty = cli({"students", "Pusta"});
  EXPECT_EQ(empty.exitCode, 0);
  EXPECT_EQ(empty.out, "");
  const ProcessResult unknown = cli({"students", "Szkoła nr 9"});
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_EQ(unknown.err, "Nieznana jednostka: Nie ma jednostki „Szkoła nr 9”.\n");
}

// The name is typed surname first. The file keeps that order, while the field inside the document
// puts the given names first: "Żółkiewska Anna Maria" is stored as "Anna Maria Żółkiewska". The
// class is used too, 3b becoming the word "trzeciej".
TEST_F(CliTest, AddStudentCreatesTheDocumentUnderACleanedPolishName) {
  root_.makeClass("Szkoła nr 1 w Łodzi", "3b");

  ProcessResult result = cli({"add-student", "Szkoła nr 1 w Łodzi", "3b", "Żółkiewska Anna Maria"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const fs::path file = root_.path() / fsPath("świadectwa/Szkoła nr 1 w Łodzi/3b") /
                        fsPath("Żółkiewska Anna Maria.xml");
  EXPECT_EQ(result.out, utf8(file) + "\n");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(field(file, "./uczen/imie_nazwisko"), "Anna Maria Żółkiewska");
  EXPECT_EQ(field(file, "./uczen/kalubkreska"), "ka");
  EXPECT_EQ(field(file, "./klasa/uczeszczal_do_klasy"), "trzeciej");

  // The apostrophe, the slash and the final dot each become an underscore, so "O'Brien John/2."
  // gives "O_Brien John_2_". The slash matters most: left in, it would split the name into a
  // folder and a file.
  result = cli({"add-student", "Szkoła nr 1 w Łodzi", "3b", "O'Brien John/2."});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_THAT(result.out, HasSubstr("/O_Brien John_2_.xml\n"));

  result = cli({"students", "Szkoła nr 1 w Łodzi", "3b"});
  EXPECT_EQ(result.out, "O_Brien John_2_.xml\nŻółkiewska Anna Maria.xml\n");
}

TEST_F(CliTest, AddStudentRefusesAndCreatesNothing) {
  root_.makeStudent("Szkoła", "1a", "Kowalski Jan");
  root_.makeStudent("Szkoła", "1a", "Żak Łucja");
  root_.makeUnit("Pusta szkoła");
  // Names clash regardless of case, Polish letters included, so "ŻAK ŁUCJA" meets "Żak Łucja".
  // Comparing bytes, or folding just the ASCII letters, would let a second file for the same
  // student through.
  const std::string clash =
      "Błąd nazwiska i imienia ucznia: Istnieje już taki uczeń w wybranej klasie\n";
  // The long name is one character over the limit: "Nowak Ewa Maria Zofia " has 22 characters and
  // 39 more make 61. In a unit without classes the message asks for a class to be created first,
  // instead of calling 1a unknown.
  const struct {
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {{"Szkoła", "1a", "kowalski jan"}, clash},
      {{"Szkoła", "1a", "ŻAK ŁUCJA"}, clash},
      {{"Szkoła", "1a", "   "},
       "Nie wypełniono wymaganych danych.: Należy wypełnić wszystkie wymagane pola.\n"},
      {{"Szkoła", "2a", "Nowak Ewa"}, "Nieznana klasa: Nie ma klasy „2a” w jednostce „Szkoła”.\n"},
      {{"Inna", "1a", "Nowak Ewa"}, "Nieznana jednostka: Nie ma jednostki „Inna”.\n"},
      {{"Szkoła", "1a", "Nowak Ewa Maria Zofia " + std::string(39, 'a')},
       "Za długie nazwisko i imię: Nazwisko i imię (imiona) ucznia mogą mieć najwyżej 60 "
       "znaków.\n"},
      {{"Pusta szkoła", "1a", "Nowak Ewa"},
       "Nie można dodać ucznia: Aby dodać ucznia, należy wcześniej utworzyć klasę.\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.begin(), "add-student");
    const ProcessResult result = cli(arguments);
    EXPECT_EQ(result.exitCode, 1) << c.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, c.err);
  }
  // After all the refusals the class holds the same two students, and the refused class 2a has not
  // been created as a side effect.
  EXPECT_EQ(cli({"students", "Szkoła", "1a"}).out, "Kowalski Jan.xml\nŻak Łucja.xml\n");
  EXPECT_FALSE(fs::exists(root_.path() / fsPath("świadectwa/Szkoła/2a")));
}

TEST_F(CliTest, SetAppliesTheTypographyAndGetReadsItBack) {
  const fs::path file = root_.makeStudent("Szkoła", "1a", "Nowak Jan");

  set(file, "./uczen/oceny/szczegolne_osiagniecia", "w domu i w szkole");
  // The space after the lone "i" becomes a no-break space, so the word cannot end a line. In the
  // file it is written as a numeric reference, and get returns the character itself.
  EXPECT_EQ(field(file, "./uczen/oceny/szczegolne_osiagniecia"), "w domu i\u00A0w szkole");
  EXPECT_THAT(fileText(file), HasSubstr(">w domu i&#160;w szkole<"));

  set(file, "./uczen/arkusz_ocen/semestr3/ocena5", "dobry <BR>poprawa");
  // Angle brackets in a value are text, not markup, and must come back exactly as typed.
  EXPECT_EQ(field(file, "./uczen/arkusz_ocen/semestr3/ocena5"), "dobry <BR>poprawa");
  // A field that was not set reads as an empty value with exit code 0, not as an error.
  EXPECT_EQ(field(file, "./uczen/oceny/ocena41"), "");
}

TEST_F(CliTest, MalformedFieldPathsAreRefused) {
  const std::string file = utf8(root_.makeStudent("Szkoła", "1a", "Nowak Jan"));
  // Each path breaks one rule: no leading "./", an empty step, a slash at the end, a wildcard, a
  // step to the parent, an index. The exit code is 1 and not 2, because the number of arguments is
  // right and just the value is bad.
  for (const char* path : {"uczen/pesel", "./", "./uczen//pesel", "./uczen/pesel/", "//uczen/pesel",
                           "./uczen/*", "./uczen/../x", "./uczen[1]"}) {
    const ProcessResult result = cli({"set", file, path, "x"});
    EXPECT_EQ(result.exitCode, 1) << path;
    EXPECT_EQ(result.err, "Błędna ścieżka pola: Niepoprawna ścieżka pola „" + std::string(path) +
                              "”. Ścieżka ma postać ./uczen/pesel.\n");
  }
}

TEST_F(CliTest, SetRefusesAPathThatNamesSeveralElementsAndWritesNothing) {
  struct Case {
    const char* document;
    const char* path;
  };
  // In the first document two sibling elements match the path. In the second there is one element,
  // but the child splits its text into "a" and "c". In both there is no single text to replace, so
  // a write would have to guess.
  for (const Case& c : {
           Case{"<d><uczen><pesel>1</pesel><pesel>2</pesel></uczen></d>", "./uczen/pesel"},
           Case{"<d><uczen><uwagi>a<b/>c</uwagi></uczen></d>", "./uczen/uwagi"},
       }) {
    const fs::path file = root_.writeFile(
        "świadectwa/Szkoła/1a/Nowak Jan.xml",
        std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + c.document + "\n");
    // Read back after the file is written and before the command runs, so the comparison at the
    // end shows that a refused save leaves every byte alone.
    const std::string before = fileText(file);
    const ProcessResult result = cli({"set", utf8(file), c.path, "9"});
    EXPECT_EQ(result.exitCode, 1) << c.document;
    EXPECT_EQ(result.err, "Zapis pliku: Ścieżka „" + std::string(c.path) +
                              "” wskazuje w pliku kilka elementów albo element z kilkoma tekstami. "
                              "Nic nie zapisano.\n");
    EXPECT_EQ(fileText(file), before) << c.document;
  }
}

TEST_F(CliTest, ASaveEndsByFlushingItsFolderSoTheNewNameSurvivesAPowerCut) {
  // Each rename and flush is a stop point; the last one a save passes must come after the new
  // file took the old one's name, or a power cut could still bring back the old file.
  const fs::path file = root_.makeStudent("Szkoła", "1a", "Nowak Jan");
  std::string valueAtLastStop;
  // Each pass aborts the save at stop point n, one further than before, until n is past the last
  // stop and the save completes. No count of stops is written here, so the loop follows the
  // program if it gains or loses one.
  for (int n = 1;; ++n) {
    set(file, "./uczen/pesel", "");
    const ProcessResult result =
        runCli({"--data-root", utf8(root_.path()), "set", utf8(file), "./uczen/pesel", "123"}, {},
               {{"CENZURKA_FAULT_AT", std::to_string(n)}});
    // A process killed by a signal is reported as 128 plus the signal number. Any other nonzero
    // code is a real failure and ends the test, instead of being counted as one more stop.
    if (result.exitCode != 128 + SIGABRT) {
      ASSERT_EQ(result.exitCode, 0) << result.err;
      break;
    }
    // Overwritten on each aborted pass, so after the loop it holds what a reader finds after the
    // last stop. With two stops, one before the rename and one after, the passes give "" and then
    // "123". If no stop were hit at all it would stay empty and fail the check.
    valueAtLastStop = field(file, "./uczen/pesel");
  }
  EXPECT_EQ(valueAtLastStop, "123");
}

TEST_F(CliTest, AttributesArePrintedAndSetAndALockedCertificateKeepsItsTemplate) {
  const fs::path file = root_.makeStudent("Szkoła", "1a", "Nowak Jan");
  const std::string name = utf8(file);
  // Returns the raw output with its line end, so an attribute without a value is expected as a
  // bare "\n".
  const auto attribute = [&](const std::string& attributeName) {
    return cli({"attr", name, attributeName}).out;
  };
  EXPECT_EQ(attribute("wzor"), "\n");
  EXPECT_EQ(attribute("czyGotowe"), "False\n");

  EXPECT_EQ(cli({"attr", name, "wzor", "Świadectwo ukończenia"}).exitCode, 0);
  EXPECT_EQ(cli({"attr", name, "czyGotowe", "True"}).exitCode, 0);
  EXPECT_EQ(attribute("wzor"), "Świadectwo ukończenia\n");
  EXPECT_EQ(attribute("czyGotowe"), "True\n");

  // The finished mark locks the certificate template alone. The sheet template can still be
  // changed below, and the mark itself can be taken off, after which the certificate template is
  // free again.
  ProcessResult result = cli({"attr", name, "wzor", "Inny wzór"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err,
            "Zmiana wzoru świadectwa: Świadectwo jest oznaczone jako gotowe (czyGotowe = True), "
            "więc jego wzoru nie można zmienić.\n");
  EXPECT_EQ(attribute("wzor"), "Świadectwo ukończenia\n");

  EXPECT_EQ(cli({"attr", name, "wzorArkusza", "Arkusz ocen"}).exitCode, 0);
  EXPECT_EQ(attribute("wzorArkusza"), "Arkusz ocen\n");

  // The value is matched with its exact case, so "true" is refused, and the stored True stays as
  // it was.
  result = cli({"attr", name, "czyGotowe", "true"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err,
            "Błędna wartość atrybutu: Atrybut czyGotowe przyjmuje wartość True albo False.\n");
  EXPECT_EQ(attribute("czyGotowe"), "True\n");

  EXPECT_EQ(cli({"attr", name, "czyGotowe", "False"}).exitCode, 0);
  EXPECT_EQ(cli({"attr", name, "wzor", "Inny wzór"}).exitCode, 0);
  EXPECT_EQ(attribute("wzor"), "Inny wzór\n");
}

TEST_F(CliTest, AverageHasTwoDecimalsAndADot) {
  const fs::path file = root_.makeStudent("Szkoła", "1a", "Nowak Jan");
  // Without any grades the average is 0.00 rather than an error or a division by zero.
  EXPECT_EQ(cli({"average", utf8(file)}).out, "0.00\n");

  set(file, "./uczen/oceny/ocena1", "bardzo dobry");
  set(file, "./uczen/oceny/ocena2", "dobry");
  set(file, "./uczen/oceny/ocena_zachowanie", "wzorowe");
  // Two grades count, 5 and 4, so the result is 9 / 2 = 4.50. The behaviour grade is set as well
  // and must stay out of the average.
  const ProcessResult result = cli({"average", utf8(file)});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, "4.50\n");
}

// Anna has one grade, 5, and no pesel; Jan has a pesel and no grade. Each query thus gives one
// filled and one empty or zero line, and a mix-up of files would show.
TEST_F(CliTest, GetAndAverageTakeSeveralFilesAClassOrAUnit) {
  const fs::path anna = root_.makeStudent("Szkoła", "1a", "Kowalska Anna");
  const fs::path jan = root_.makeStudent("Szkoła", "1a", "Nowak Jan");
  const fs::path ola = root_.makeStudent("Szkoła", "2b", "Zając Ola");
  set(anna, "./uczen/oceny/ocena1", "bardzo dobry");
  set(jan, "./uczen/pesel", "14210112345");
  const std::string a = utf8(anna);
  const std::string j = utf8(jan);
  const std::string o = utf8(ola);
  // With several files, or with --class or --unit, each line is path, tab, value. The field is the
  // last plain argument, after any files. A file named both directly and through its class is
  // printed twice, as in the 2b case.
  const struct {
    std::vector<std::string> arguments;
    std::string out;
  } cases[] = {
      {{"get", a, j, "./uczen/pesel"}, a + "\t\n" + j + "\t14210112345\n"},
      {{"get", "./uczen/pesel", "--class", "Szkoła/1a"}, a + "\t\n" + j + "\t14210112345\n"},
      {{"average", a, j}, a + "\t5.00\n" + j + "\t0.00\n"},
      {{"average", "--class", "Szkoła/2b", o}, o + "\t0.00\n" + o + "\t0.00\n"},
      {{"average", "--unit", "Szkoła"}, a + "\t5.00\n" + j + "\t0.00\n" + o + "\t0.00\n"},
      // One file alone keeps the bare value.
      {{"average", a}, "5.00\n"},
  };
  for (const auto& c : cases) {
    const ProcessResult result = cli(c.arguments);
    EXPECT_EQ(result.exitCode, 0) << c.arguments[0] << " " << result.err;
    EXPECT_EQ(result.out, c.out) << c.arguments[0];
  }

  // A file that does not load is reported; the others are still printed.
  const fs::path missing = root_.path() / "brak.xml";
  // The bad file comes first, so printing the average of the second shows that the command goes on
  // after a failure and reports it through the exit code as well.
  ProcessResult result = cli({"average", utf8(missing), a});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, a + "\t5.00\n");
  EXPECT_THAT(result.err, HasSubstr("Nie ma pliku ucznia"));
  // A wrong class or unit stops the command before anything is printed, unlike a single file that
  // does not load.
  for (const auto& [option, value, message] :
       {std::tuple{"--class", "Szkoła/9z", "Nie ma klasy „9z” w jednostce „Szkoła”."},
        std::tuple{"--class", "Szkoła", "Klasę podaje się jako JEDNOSTKA/KLASA"},
        std::tuple{"--unit", "Inna", "Nie ma jednostki „Inna”."}}) {
    result = cli({"get", "./uczen/pesel", option, value});
    EXPECT_EQ(result.exitCode, 1) << value;
    EXPECT_EQ(result.out, "") << value;
    EXPECT_THAT(result.err, HasSubstr(message));
  }
  // Neither a file nor a class or unit is given, so this is a usage error and not an empty result.
  EXPECT_EQ(cli({"get", "./uczen/pesel"}).exitCode, 2);
  EXPECT_EQ(cli({"average"}).exitCode, 2);
}

// Each field has its own accepted endings and its own default: "x" goes back to "y" and "q" to
// "ę", while "ka" is accepted and must not be touched.
TEST_F(CliTest, RepairEndingsResetsUnacceptedValues) {
  const fs::path file = root_.makeStudent("Szkoła", "1a", "Nowak Jan");
  set(file, "./uczen/aluby", "x");
  set(file, "./uczen/kalubkreska", "ka");
  set(file, "./uczen/ilube", "q");

  const ProcessResult result = cli({"repair-endings", utf8(file)});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(field(file, "./uczen/aluby"), "y");
  EXPECT_EQ(field(file, "./uczen/kalubkreska"), "ka");
  EXPECT_EQ(field(file, "./uczen/ilube"), "ę");
}

// Commands that work on a named file refuse a damaged one and change nothing. Replacing it with a
// blank document is left to the students listing.
TEST_F(CliTest, AFileThatDoesNotLoadIsRefusedAndLeftAsItIs) {
  const fs::path missing = root_.path() / fsPath("brak ucznia.xml");
  const std::string damagedText = "<uczen>";
  const fs::path damaged = root_.writeFile("uszkodzony uczeń.xml", damagedText);
  const std::string missingMessage = "Odczyt pliku: Nie ma pliku ucznia „" + utf8(missing) + "”.\n";
  const std::string damagedMessage = "Odczyt pliku: Plik ucznia „" + utf8(damaged) +
                                     "” jest uszkodzony i nie można go odczytać.\n";
  for (const std::vector<std::string>& command :
       std::vector<std::vector<std::string>>{{"get", "./uczen/pesel"},
                                             {"set", "./uczen/pesel", "1"},
                                             {"attr", "wzor"},
                                             {"attr", "czyGotowe", "True"},
                                             {"average"},
                                             {"repair-endings"}}) {
    for (const auto& [file, message] :
         {std::pair{missing, missingMessage}, std::pair{damaged, damagedMessage}}) {
      std::vector<std::string> arguments = command;
      // The file goes in right after the command name, so {"set", "./uczen/pesel", "1"} becomes
      // set, file, path, value. This keeps the command table free of paths and runs each command
      // on both files.
      arguments.insert(arguments.begin() + 1, utf8(file));
      const ProcessResult result = cli(arguments);
      EXPECT_EQ(result.exitCode, 1) << command[0];
      EXPECT_EQ(result.out, "") << command[0];
      EXPECT_EQ(result.err, message) << command[0];
    }
  }
  // Checked after all commands, the writing ones included: none may create the missing file or
  // touch the damaged one.
  EXPECT_FALSE(fs::exists(missing));
  EXPECT_EQ(fileText(damaged), damagedText);
}

TEST_F(CliTest, InitCreatesTheAdministratorAccountAndNeverOverwritesIt) {
  const fs::path target = root_.path() / fsPath("szkoła");
  const std::string password = "Tajne hasło 1";
  ProcessResult result =
      runCli({"--data-root", utf8(target), "init", "--admin-password-stdin"}, password + "\n");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_THAT(result.out, HasSubstr("z kontem ADMINISTRATOR"));
  // The password came in on stdin and must not be echoed, since the output may end up in a log.
  EXPECT_THAT(result.out, Not(HasSubstr(password)));
  // Points the store functions of this test process at the folder the binary filled, so
  // readAccounts and accountFilePath below look at that installation and not at the fixture's
  // root.
  setDataRoot(target);
  const std::optional<std::vector<Account>> accounts = readAccounts();
  ASSERT_TRUE(accounts.has_value());
  ASSERT_EQ(accounts->size(), 1u);
  EXPECT_EQ((*accounts)[0].name, "ADMINISTRATOR");
  EXPECT_THAT((*accounts)[0].digest, StartsWith("$argon2id$"));
  EXPECT_TRUE(digestMatches((*accounts)[0].digest, "ADMINISTRATOR", password));

  // The reference for the runs below. They send a different password, so an account file written
  // anew would differ in its bytes.
  const std::string created = fileText(accountFilePath());
  for (const std::vector<std::string>& more :
       {std::vector<std::string>{"--admin-password-stdin"}, std::vector<std::string>{}}) {
    std::vector<std::string> arguments{"--data-root", utf8(target), "init"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    result = runCli(arguments, "inne\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("cenzurka.dbp już istnieje; pozostawiono go bez zmian"));
    EXPECT_THAT(result.out, Not(HasSubstr("Wylosowane")));
    EXPECT_EQ(fileText(accountFilePath()), created);
  }
}

// Without a terminal a drawn password would land in a file or a log: init makes none and says
// how to give one; an empty one on stdin is refused.
TEST_F(CliTest, InitWithoutATerminalOrAPasswordOnStdinMakesNoAccountFile) {
  const fs::path target = root_.path() / "bez hasla";
  // Both passes use the same target. The second therefore also checks init on a folder that
  // already has its data but still no account file.
  for (const std::vector<std::string>& more :
       {std::vector<std::string>{}, std::vector<std::string>{"--admin-password-stdin"}}) {
    std::vector<std::string> arguments{"--data-root", utf8(target), "init"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    const ProcessResult result = runCli(arguments, "\n");
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_THAT(result.out, Not(HasSubstr("Wylosowane")));
    // Without the option init names the option to use. With it, the single line end on stdin is an
    // empty password, which is refused with its own message.
    EXPECT_THAT(result.err, HasSubstr(more.empty() ? "--admin-password-stdin"
                                                   : "Hasło konta ADMINISTRATOR nie może być "
                                                     "puste."));
    // Just the account is missing after the failure; the data folders have been laid in, so a
    // later init with a password can complete the installation.
    EXPECT_FALSE(fs::exists(target / fsPath(kCenzurkaDbp)));
    EXPECT_TRUE(fs::is_directory(target / fsPath(kSwiadectwa)));
  }
}

TEST_F(CliTest, SetServiceKeyKeepsOnlyTheDigestOfTheKeyReadFromStdin) {
  const std::vector<std::string> command{"--data-root", utf8(root_.path()), "set-service-key"};
  ProcessResult result = runCli(command, "klucz serwisu\n");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_THAT(fileText(root_.path() / "cenzurka.ini"), Not(HasSubstr("klucz serwisu")));
  // The key's digest is checked in this process against what the binary wrote. The shorter "klucz"
  // must fail, so a matching beginning is not enough.
  EXPECT_TRUE(serviceKeyMatches("klucz serwisu"));
  EXPECT_FALSE(serviceKeyMatches("klucz"));

  // Input that ends without any line means no key was given, while a bare line end is an empty
  // key; the messages differ. The check inside the loop shows that a refused key leaves the
  // earlier one valid.
  const struct {
    std::string input;
    std::string err;
  } refused[] = {
      {"", "Klucz serwisowy: Nie podano klucza serwisowego.\n"},
      {"\n", "Klucz serwisowy: Klucz serwisowy nie może być pusty.\n"},
  };
  for (const auto& c : refused) {
    result = runCli(command, c.input);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, c.err);
    EXPECT_TRUE(serviceKeyMatches("klucz serwisu"));
  }

  result = cli({"set-service-key", "--off"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_FALSE(serviceLoginEnabled());
}

TEST_F(CliTest, RegistryCommandsChangeUnitsClassesAndStudentsAndTrashFolders) {
  // Two templates for the same kind of school, which differ in CzyArkuszOcen: 0 makes the first a
  // certificate, 1 makes the second a grade sheet. The assign commands below depend on this split.
  root_.writeFile(
      "szablony/szablony.ini",
      "[T/1 swiadectwo]\r\nLiczbaStron=1\r\nStrona1=t1_1.xsl\r\nRodzajSzkoly=Technikum\r\n"
      "CzyArkuszOcen=0\r\n[T/2 arkusz]\r\nLiczbaStron=1\r\nStrona1=t2_1.xsl\r\n"
      "RodzajSzkoly=Technikum\r\nCzyArkuszOcen=1\r\n");
  root_.writeFile("szablony/swiadparam.ini", "");
  // Deleted folders go to the trash of this home.
  const fs::path home = root_.path() / "dom";
  const fs::path trash = home / ".local" / "share" / "Trash";
  // HOME points into the data root, so deleted folders do not land in the trash of whoever runs
  // the tests. XDG_DATA_HOME is emptied because a value from the outer environment would take
  // precedence over HOME.
  const auto run = [&](std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"--data-root", utf8(root_.path())});
    return runCli(arguments, {}, {{"HOME", utf8(home)}, {"XDG_DATA_HOME", ""}});
  };
  const auto expectOut = [&](const std::vector<std::string>& arguments, const std::string& out) {
    const ProcessResult result = run(arguments);
    EXPECT_EQ(result.exitCode, 0) << arguments[0] << ": " << result.err;
    EXPECT_EQ(result.out, out) << arguments[0];
  };
  // Looks for a part of stderr, since a confirmation question can stand there as well, and does
  // not check stdout.
  const auto expectRefused = [&](const std::vector<std::string>& arguments,
                                 const std::string& err) {
    const ProcessResult result = run(arguments);
    EXPECT_EQ(result.exitCode, 1) << arguments[0];
    EXPECT_THAT(result.err, HasSubstr(err)) << arguments[0];
  };
  // The name after cleaning: the slash in "SP 5 / filia" becomes an underscore. Every later
  // command must use this form, which is also the folder's name.
  const std::string unit = "SP 5 _ filia";
  const std::string classes = utf8(unitFolder(unit));

  expectOut(
      {"add-unit", "SP 5 / filia", "--kind", "Technikum", "--no-auto-promotion", "--all-templates"},
      unit + "\n");
  EXPECT_THAT(fileText(unitFolder(unit) / "common.ini"),
              HasSubstr("RodzajSzkoly=Technikum\r\nAutoPromocja=NIE\r\nTylkoNoweWzory=NIE"));
  expectRefused({"add-unit", "sp 5 _ FILIA", "--kind", "Technikum"},
                "Błąd nazwy szkoły: Istnieje już taka jednostka\n");
  expectOut({"add-class", unit, "1/a"}, "1_a\n");
  expectOut({"add-class", unit, "2a"}, "2a\n");
  // The lengths here are one over the limit: 26 for a class, 101 for a unit. Renaming has to apply
  // the same limit as adding, or it would be a way round it.
  expectRefused({"add-class", unit, std::string(26, 'k')},
                "Za długa nazwa klasy: Nazwa klasy może mieć najwyżej 25 znaków.\n");
  expectRefused({"rename-class", unit, "2a", std::string(26, 'k')},
                "Za długa nazwa klasy: Nazwa klasy może mieć najwyżej 25 znaków.\n");
  expectRefused({"add-unit", std::string(101, 's'), "--kind", "Technikum"},
                "Za długa nazwa jednostki: Nazwa jednostki może mieć najwyżej 100 znaków.\n");
  expectOut({"add-student", unit, "1_a", "Nowak Jan"}, classes + "/1_a/Nowak Jan.xml\n");
  expectOut({"add-student", unit, "2a", "Kowal Piotr"}, classes + "/2a/Kowal Piotr.xml\n");

  // Renames and moves in one step. Class 1_a is empty from here on and 2a has two students, which
  // the bulk assignment and the deletions below rely on.
  expectOut({"rename-student", unit, "1_a", "Nowak Jan", "Nowak Janina", "--class", "2a"},
            classes + "/2a/Nowak Janina.xml\n");
  // "Kowal " has 6 characters and 55 more make 61, one over the limit.
  expectRefused({"rename-student", unit, "2a", "Kowal Piotr", "Kowal " + std::string(55, 'p')},
                "Za długie nazwisko i imię: Nazwisko i imię (imiona) ucznia mogą mieć najwyżej "
                "60 znaków.\n");
  expectRefused({"rename-student", unit, "2a", "Kowal Piotr", "NOWAK JANINA"},
                "Błąd nazwiska i imienia ucznia: Istnieje już taki uczeń w wybranej klasie\n");
  const std::string janina = classes + "/2a/Nowak Janina.xml";
  expectOut({"assign", unit, "2a", "Nowak Janina", "--certificate", "T/1 swiadectwo"}, "");
  expectOut({"attr", janina, "wzor"}, "T/1 swiadectwo\n");
  expectRefused({"assign", unit, "2a", "Nowak Janina", "--sheet", "LO/4"},
                "Nieznany wzór: Wzoru „LO/4” nie ma wśród wzorów arkuszy ocen jednostki");
  // Two saved files, both from 2a; class 1_a is named as well but adds nothing, because its one
  // student has moved away.
  expectOut({"assign-bulk", unit, "--class", "2a", "1_a", "--sheet", "T/2 arkusz"},
            "zapisano: 2, pominięto zablokowane: 0, błędy: 0\n");
  expectOut({"attr", classes + "/2a/Kowal Piotr.xml", "wzorArkusza"}, "T/2 arkusz\n");

  expectOut({"rename-class", unit, "1_a", "1b"}, "1b\n");
  expectOut({"--yes", "delete-student", unit, "2a", "Kowal Piotr"}, "");
  EXPECT_FALSE(fs::exists(classes + "/2a/Kowal Piotr.xml"));
  expectOut({"--yes", "delete-class", unit, "1b"}, "");
  EXPECT_TRUE(fs::is_directory(trash / "files" / "1b"));
  // The --no option answers the question by itself. The question and its answer appear on stderr,
  // and the class stays.
  expectRefused({"--no", "delete-class", unit, "2a"},
                "Czy na pewno skasować: Czy na pewno chcesz skasować zaznaczoną klasę? [t/n] n");
  // Saying yes does not override the rule that a class with students cannot be deleted; 2a still
  // holds Nowak Janina.
  expectRefused({"--yes", "delete-class", unit, "2a"},
                "Nie można usunąć klasy: Nie można usunąć wybranej klasy ponieważ zawiera ona "
                "uczniów.");

  // The folder moves with the name, so the path kept in classes is out of date after this and is
  // not used again.
  expectOut({"rename-unit", unit, "SP 6"}, "SP 6\n");
  expectRefused({"--yes", "delete-unit", "SP 6"},
                "Nie można usunąć jednostki: Nie można usunąć wybranej jednostki ponieważ "
                "zawiera ona przypisane klasy.");
  // Deletion works from the bottom up, student, then class, then unit, because a folder that still
  // has content is refused.
  expectOut({"--yes", "delete-student", "SP 6", "2a", "Nowak Janina"}, "");
  expectOut({"--yes", "delete-class", "SP 6", "2a"}, "");
  expectOut({"--yes", "delete-unit", "SP 6"}, "");
  EXPECT_FALSE(fs::exists(unitFolder("SP 6")));
  EXPECT_THAT(fileText(trash / "files" / "SP 6" / "common.ini"), HasSubstr("Technikum"));
  // The trash record stores the original path percent-encoded from its UTF-8 bytes: "ś" becomes
  // %C5%9B and a space %20. A file manager needs it to put the folder back.
  EXPECT_THAT(fileText(trash / "info" / "SP 6.trashinfo"),
              HasSubstr("/%C5%9Bwiadectwa/SP%206\nDeletionDate="));
  expectOut({"units"}, "");
}

}  // namespace
}  // namespace cenzurka::test
