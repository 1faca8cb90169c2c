// Students: posting new and changed students, moves between classes, deletion, the grid's rows,
// the template lists and the bulk template assignment.
#include "registry/students.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "registry/bulk_assignment.h"
#include "registry/student_rows.h"
#include "registry/student_templates.h"
#include "store/atomic_file.h"
#include "store/encoding.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/settings.h"
#include "store/student_document.h"
#include "store/xml_parser.h"
#include "support/scripted_rozmowa.h"
#include "support/temp_data_root.h"

namespace cenzurka::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Unit that the fixture creates and that add, edit, fileOf and studentsOf are tied to. A test
// about another unit has to pass that name to the function itself.
const std::string kUnit = "Szkoła";
// Expected messages are compared as a whole, so text, caption and icon must agree. Rewording a
// message in the program means changing it here too.
const RecordedMessage kRequired{"Należy wypełnić wszystkie wymagane pola.",
                                "Nie wypełniono wymaganych danych.", Icon::Information};
const RecordedMessage kExists{"Istnieje już taki uczeń w wybranej klasie",
                              "Błąd nazwiska i imienia ucznia", Icon::Information};
// Expected for two different causes: the target class already has a student of that name, or the
// file to be moved is gone.
const RecordedMessage kMoveFailed{"Operacja przeniesienia ucznia nie powiodła się.",
                                  "Błąd dostępu do pliku", Icon::Warning};

// Each section is one template. CzyArkuszOcen=1 makes it a sheet, 0 a certificate, and
// RodzajSzkoly is matched against the kind of the unit. The entries cover the cases of the list
// tests: LO/1 is a certificate of another kind and must stay out, while "Wspólny wzór" has a
// foreign kind too but is listed because of CzyWspolny=1. The sections are deliberately not in
// alphabetical order, so the sorted lists expected below cannot come from the file order.
constexpr std::string_view kCatalogue =
    "[SP/1 świadectwo]\r\nLiczbaStron=2\r\nStrona1=sp1_1.xsl\r\nStrona2=sp1_2.xsl\r\n"
    "RodzajSzkoly=Szkoła podstawowa\r\nCzyArkuszOcen=0\r\nOpis=Świadectwo promocyjne.\r\n"
    "[MENiS-I/1/2]\r\nLiczbaStron=1\r\nStrona1=menis_1.xsl\r\nRodzajSzkoly=Szkoła podstawowa\r\n"
    "CzyArkuszOcen=0\r\n"
    "[LO/1 świadectwo]\r\nLiczbaStron=1\r\nStrona1=lo1_1.xsl\r\n"
    "RodzajSzkoly=Liceum Ogólnokształcące\r\nCzyArkuszOcen=0\r\n"
    "[Wspólny wzór]\r\nLiczbaStron=1\r\nStrona1=wspolny_1.xsl\r\nRodzajSzkoly=Inna\r\n"
    "CzyWspolny=1\r\nCzyArkuszOcen=0\r\n"
    "[SP/4 arkusz]\r\nLiczbaStron=1\r\nStrona1=sp4_1.xsl\r\nRodzajSzkoly=Szkoła podstawowa\r\n"
    "CzyArkuszOcen=1\r\n"
    "[SP/5 arkusz]\r\nLiczbaStron=1\r\nStrona1=sp5_1.xsl\r\nRodzajSzkoly=Szkoła podstawowa\r\n"
    "CzyArkuszOcen=1\r\n"
    "[MENiS-I/1/3 arkusz]\r\nLiczbaStron=1\r\nStrona1=menis3_1.xsl\r\n"
    "RodzajSzkoly=Szkoła podstawowa\r\nCzyArkuszOcen=1\r\n"
    "[LO/4 arkusz]\r\nLiczbaStron=1\r\nStrona1=lo4_1.xsl\r\n"
    "RodzajSzkoly=Liceum Ogólnokształcące\r\nCzyArkuszOcen=1\r\n";

// SP/1 names two sheets with an empty arkusz_dod between them, so reading must go on past an empty
// key. LO/4 is of another kind than the unit and still has to be offered. The MENiS section names
// no sheet, and "Wspólny wzór" has no section at all.
constexpr std::string_view kSwiadparam =
    "[SP/1 świadectwo]\r\narkusz=SP/5 arkusz\r\narkusz_dod=\r\narkusz_dod2=LO/4 arkusz\r\n"
    "[MENiS-I/1/2]\r\narkusz=\r\n";

// Loads the file from disk on each call, so a test sees what was really saved. EXPECT is used
// because a gtest ASSERT returns without a value and cannot stand in a function that returns a
// string.
std::string field(const fs::path& file, std::string_view path) {
  TXMLParser document;
  EXPECT_TRUE(document.load(file)) << utf8(file);
  return document.readField(path);
}

// Load, edit and save in one step, for preparing documents. A failed ASSERT leaves this helper
// only; the calling test carries on with the file as it was.
void change(const fs::path& file, const std::function<void(TXMLParser&)>& edit) {
  TXMLParser document;
  ASSERT_TRUE(document.load(file)) << utf8(file);
  edit(document);
  ASSERT_TRUE(document.save(file));
}

// Cuts between the first and second '\n' and keeps the '\r' of a CRLF ending. For "a\r\nb\r\n" the
// first newline is at 2 and the second at 5, so two characters from 3 are taken: "b\r". A text
// without a newline comes back whole, because npos + 1 wraps to 0.
std::string secondLine(const fs::path& file) {
  std::string bytes;
  EXPECT_TRUE(readWholeFile(file, bytes));
  const std::size_t first = bytes.find('\n');
  return bytes.substr(first + 1, bytes.find('\n', first + 1) - first - 1);
}

// gtest builds a new fixture for each test, so data folder and recorded messages start fresh. The
// functions under test get a unit name and no root path; the temporary root therefore has to stand
// before they are called, and root_ is declared first.
class StudentsTest : public ::testing::Test {
 protected:
  // The literals in this source are UTF-8 while the ini files are stored in code page 1250, hence
  // the conversion; without it the Polish section names would not match. The last value of the
  // unit's settings is the only-new rule, off here and switched on in the template list test. Both
  // classes start without students.
  StudentsTest() {
    root_.writeFile("szablony/szablony.ini", utf8ToCp1250(kCatalogue));
    root_.writeFile("szablony/swiadparam.ini", utf8ToCp1250(kSwiadparam));
    root_.makeUnit(kUnit, {"Szkoła podstawowa", true, false});
    root_.makeClass(kUnit, "1a");
    root_.makeClass(kUnit, "2b");
  }

  // A new student has no earlier place, so the origin is left empty. Messages pile up in rozmowa_
  // over several calls; tests that post in a loop clear them first.
  StudentPostResult add(const StudentForm& form) {
    return postStudent(kUnit, EditMode::New, form, {}, rozmowa_);
  }
  // Takes the origin first and the form second, so that calls read as "from, to". postStudent
  // itself wants them the other way round.
  StudentPostResult edit(const StudentOrigin& origin, const StudentForm& form) {
    return postStudent(kUnit, EditMode::Edit, form, origin, rozmowa_);
  }
  // Only builds the path. The file need not exist, which the tests use to name a student who is
  // not there.
  fs::path fileOf(std::string_view klasa, std::string_view name) const {
    return classFolder(kUnit, klasa) / fsPath(std::string(name) + ".xml");
  }
  // Gives file names, not student names, so expected values carry the .xml ending.
  std::vector<std::string> studentsOf(std::string_view klasa) {
    return TFileFunctions::ListujUczniow(kUnit, klasa, rozmowa_);
  }

  TempDataRoot root_;
  // Stands in for the user: it records messages and questions and replies from the answers list in
  // order, then with defaultAnswer once that list is used up.
  ScriptedRozmowa rozmowa_;
};

// Matching exactly one message also proves that the first call, for a unit that has classes,
// showed nothing.
TEST_F(StudentsTest, AStudentNeedsAClass) {
  EXPECT_TRUE(canAddStudent(kUnit, rozmowa_));
  root_.makeUnit("Pusta");
  EXPECT_FALSE(canAddStudent("Pusta", rozmowa_));
  EXPECT_THAT(rozmowa_.messages,
              ElementsAre(RecordedMessage{"Aby dodać ucznia, należy wcześniej utworzyć klasę.",
                                          "Nie można dodać ucznia", Icon::Information}));
}

// The form has the surname first; the document field wants it last, so the first word moves to the
// end. The class levels come from the digit of the class: 1a gives "pierwszej" and, for promotion,
// "drugiej". The ending "ka" follows from the feminine first name.
TEST_F(StudentsTest, NewStudentGetsInitialValuesAndTheChosenTemplates) {
  const StudentPostResult result =
      add({"Kowalska Anna Maria", "1a", "SP/1 świadectwo", "SP/5 arkusz"});
  ASSERT_TRUE(result.posted);
  EXPECT_THAT(rozmowa_.messages, IsEmpty());
  const fs::path file = fileOf("1a", "Kowalska Anna Maria");
  EXPECT_EQ(result.file, file);
  EXPECT_EQ(field(file, "./uczen/imie_nazwisko"), "Anna Maria Kowalska");
  EXPECT_EQ(field(file, "./klasa/uczeszczal_do_klasy"), "pierwszej");
  EXPECT_EQ(field(file, "./klasa/promowany_do_klasy"), "drugiej");
  EXPECT_EQ(field(file, "./uczen/kalubkreska"), "ka");
  EXPECT_EQ(field(file, "./uczen/ilube"), "ę");
  EXPECT_EQ(readWzorFast(file), "SP/1 świadectwo");
  EXPECT_EQ(readWzorArkuszaFast(file), "SP/5 arkusz");
  // The stylesheet is the Strona1 entry of the chosen certificate; the sheet template does not
  // affect it. The path climbs three folders, out of the class, the unit and świadectwa, to reach
  // szablony in the data root.
  EXPECT_EQ(secondLine(file),
            "<?xml-stylesheet type=\"text/xsl\" href=\"../../../szablony/sp1_1.xsl\" ?>\r");
}

// Empty template names must be accepted and stored as empty, with the stylesheet line of the blank
// document left in place.
TEST_F(StudentsTest, NewStudentWithoutTemplatesKeepsTheEmptyDocumentsBinding) {
  ASSERT_TRUE(add({"Nowak Jan", "2b", "", ""}).posted);
  const fs::path file = fileOf("2b", "Nowak Jan");
  EXPECT_EQ(readWzorFast(file), "");
  EXPECT_EQ(readWzorArkuszaFast(file), "");
  EXPECT_THAT(secondLine(file), HasSubstr("pusty.xsl"));
}

TEST_F(StudentsTest, MissingFieldsAndUnknownClassesAreRefused) {
  struct Case {
    std::string name;
    std::string klasa;
    bool nameInvalid;
    bool classInvalid;
    RecordedMessage message;
  };
  // A name of nothing but spaces counts as missing. When both fields are missing both flags are
  // set, yet one message is shown. An unknown class gets a message of its own that quotes the
  // class as typed, and "../1a" is treated like any other name that is not in the list of classes,
  // not followed as a path.
  const Case cases[] = {
      {"", "1a", true, false, kRequired},
      {"Nowak Jan", "", false, true, kRequired},
      {"", "", true, true, kRequired},
      {"   ", "1a", true, false, kRequired},
      {"Nowak Jan",
       "9z",
       false,
       true,
       {"Nie ma klasy „9z” w tej jednostce.", "Nieznana klasa", Icon::Information}},
      {"Nowak Jan",
       "../1a",
       false,
       true,
       {"Nie ma klasy „../1a” w tej jednostce.", "Nieznana klasa", Icon::Information}},
  };
  // Clearing in each round is what lets ElementsAre demand exactly one message per refused post.
  for (const Case& c : cases) {
    rozmowa_.messages.clear();
    const StudentPostResult result = add({c.name, c.klasa, "", ""});
    EXPECT_FALSE(result.posted) << c.name << "/" << c.klasa;
    EXPECT_EQ(result.nameInvalid, c.nameInvalid) << c.name << "/" << c.klasa;
    EXPECT_EQ(result.classInvalid, c.classInvalid) << c.name << "/" << c.klasa;
    EXPECT_THAT(rozmowa_.messages, ElementsAre(c.message));
  }
  // None of the refusals, including those that named the existing class 1a, may leave a file
  // behind.
  EXPECT_THAT(studentsOf("1a"), IsEmpty());
}

// The stored names are in lower case, so a comparison of exact file names would miss them on a
// file system that tells cases apart. The name with Polish letters checks that upper-casing goes
// beyond ASCII.
TEST_F(StudentsTest, NamesAreCleanedAndCompareUpperCasedWithPolishLetters) {
  root_.makeStudent(kUnit, "1a", "nowak jan");
  root_.makeStudent(kUnit, "1a", "żółć ądam");
  for (const std::string name : {"Nowak Jan", "NOWAK JAN", "ŻÓŁĆ ĄDAM"}) {
    rozmowa_.messages.clear();
    const StudentPostResult result = add({name, "1a", "", ""});
    EXPECT_FALSE(result.posted) << name;
    EXPECT_TRUE(result.nameInvalid) << name;
    EXPECT_THAT(rozmowa_.messages, ElementsAre(kExists)) << name;
  }
  rozmowa_.messages.clear();
  // Names have to be unique within a class, not within the unit, so the name just refused in 1a is
  // accepted in 2b.
  EXPECT_TRUE(add({"Nowak Jan", "2b", "", ""}).posted);
  // The slash cannot stay in a file name and becomes an underscore. The result returns the cleaned
  // name, which callers need to find the student again.
  const StudentPostResult cleaned = add({"Kowalski/Jan", "1a", "", ""});
  EXPECT_TRUE(cleaned.posted);
  EXPECT_EQ(cleaned.nazwiskoImie, "Kowalski_Jan");
  EXPECT_THAT(rozmowa_.messages, IsEmpty());
  EXPECT_THAT(studentsOf("1a"), ElementsAre("Kowalski_Jan.xml", "nowak jan.xml", "żółć ądam.xml"));
}

TEST_F(StudentsTest, ALongNameIsRefusedNeverCut) {
  const RecordedMessage tooLong{"Nazwisko i imię (imiona) ucznia mogą mieć najwyżej 60 znaków.",
                                "Za długie nazwisko i imię", Icon::Information};
  // 60 characters, Polish letters counted once; one more would make a boy of her.
  const std::string fits = "Żółkiewska-Wiśniewska Anna Maria Małgorzata Łucja Aleksandra";
  // The name above is built to hit this limit exactly. If the constant changes, the test stops
  // here instead of failing further on for reasons that are hard to see.
  ASSERT_EQ(kMaxStudentNameLength, 60);
  const StudentPostResult added = add({fits, "1a", "", ""});
  ASSERT_TRUE(added.posted);
  EXPECT_EQ(field(added.file, "./uczen/aluby"), "a");
  // 60 characters plus the 7 of "a Zofia" make 67. The post must fail as a whole, with no
  // shortened name saved; the listing of 1a at the end confirms it.
  const StudentPostResult refused = add({fits + "a Zofia", "1a", "", ""});
  EXPECT_FALSE(refused.posted);
  EXPECT_TRUE(refused.nameInvalid);
  EXPECT_THAT(rozmowa_.messages, ElementsAre(tooLong));
  // A student whose name is already longer keeps it when moved to another class.
  const std::string longer = fits + " Zofia";
  // Written straight to disk, because postStudent would refuse to create a name of 66 characters.
  root_.makeStudent(kUnit, "1a", longer);
  rozmowa_.messages.clear();
  // The limit applies when a name is new or changed. The 66 characters pass unchanged into 2b, but
  // adding "x" changes the name and brings the check back. The single message expected afterwards
  // belongs to that second edit.
  EXPECT_TRUE(edit({longer, "1a"}, {longer, "2b", "", ""}).posted);
  EXPECT_FALSE(edit({longer, "2b"}, {longer + "x", "2b", "", ""}).posted);
  EXPECT_THAT(rozmowa_.messages, ElementsAre(tooLong));
  EXPECT_THAT(studentsOf("1a"), ElementsAre(fits + ".xml"));
  EXPECT_THAT(studentsOf("2b"), ElementsAre(longer + ".xml"));
}

TEST_F(StudentsTest, RenamesInTheSameClass) {
  root_.makeStudent(kUnit, "1a", "Nowak Jan");
  root_.makeStudent(kUnit, "1a", "kowal piotr");
  // A change of letter case alone is allowed.
  EXPECT_TRUE(edit({"Nowak Jan", "1a"}, {"NOWAK JAN", "1a", "", ""}).posted);
  // The name is derived anew even when just the letter case changed, so the document follows the
  // new spelling.
  EXPECT_EQ(field(fileOf("1a", "NOWAK JAN"), "./uczen/imie_nazwisko"), "JAN NOWAK");
  // Another student's name is not.
  const StudentPostResult taken = edit({"NOWAK JAN", "1a"}, {"Kowal Piotr", "1a", "", ""});
  EXPECT_FALSE(taken.posted);
  EXPECT_TRUE(taken.nameInvalid);
  EXPECT_THAT(rozmowa_.messages, ElementsAre(kExists));
  // The order ignores letter case: by plain byte values the upper-case "N" would come before the
  // lower-case "k".
  EXPECT_THAT(studentsOf("1a"), ElementsAre("kowal piotr.xml", "NOWAK JAN.xml"));
}

TEST_F(StudentsTest, AMoveNeverReplacesAStudentOfTheTargetClass) {
  const fs::path source = root_.makeStudent(kUnit, "1a", "Nowak Jan");
  const fs::path other = root_.makeStudent(kUnit, "2b", "nowak jan");
  // Marks the document already in the target class, so that an overwrite by the moved one would
  // show as a lost value.
  change(other, [](TXMLParser& document) { document.writeField("./uczen/pesel", "12345678901"); });
  // One spelling equals the target's file name and two differ from it in case alone. All three
  // have to be refused, since a check for the exact file name would let the other two through on a
  // case-sensitive file system.
  for (const std::string name : {"Nowak Jan", "NOWAK JAN", "nowak jan"}) {
    rozmowa_.messages.clear();
    EXPECT_FALSE(edit({"Nowak Jan", "1a"}, {name, "2b", "", ""}).posted) << name;
    EXPECT_THAT(rozmowa_.messages, ElementsAre(kMoveFailed)) << name;
  }
  // After three failed moves the source must still be there: it may not be removed before the move
  // is certain.
  EXPECT_TRUE(fs::exists(source));
  EXPECT_EQ(field(other, "./uczen/pesel"), "12345678901");
  EXPECT_THAT(studentsOf("2b"), ElementsAre("nowak jan.xml"));
}

TEST_F(StudentsTest, AMoveOfAStudentThatIsGoneIsReported) {
  EXPECT_FALSE(edit({"Nowak Jan", "1a"}, {"Nowak Jan", "2b", "", ""}).posted);
  EXPECT_THAT(rozmowa_.messages, ElementsAre(kMoveFailed));
}

TEST_F(StudentsTest, MovesAndRenamesDeriveWhatTheyChangeAndKeepTheRest) {
  const fs::path file = root_.makeStudent(kUnit, "1a", "Nowak Jan");
  // The values are picked to differ from what would be derived for this student, such as a
  // feminine ending for a boy. A field that is wrongly derived again therefore changes visibly.
  change(file, [](TXMLParser& document) {
    document.writeField("./uczen/kreskalubnie", "nie");
    document.writeField("./uczen/ilube", "i");
    document.writeField("./uczen/aluby", "a");  // set by hand
    document.writeField("./uczen/pesel", "12345678901");
  });
  // A move: the class levels follow the class; the name fields and the promotion pair stay.
  ASSERT_TRUE(edit({"Nowak Jan", "1a"}, {"Nowak Jan", "2b", "", ""}).posted);
  // Reassigned after every edit, because a move or rename gives the document another path and the
  // old one no longer exists.
  fs::path moved = fileOf("2b", "Nowak Jan");
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(field(moved, "./klasa/uczeszczal_do_klasy"), "drugiej");
  EXPECT_EQ(field(moved, "./klasa/promowany_do_klasy"), "trzeciej");
  EXPECT_EQ(field(moved, "./uczen/kreskalubnie"), "nie");
  EXPECT_EQ(field(moved, "./uczen/ilube"), "i");
  EXPECT_EQ(field(moved, "./uczen/aluby"), "a");
  EXPECT_EQ(field(moved, "./uczen/pesel"), "12345678901");

  // A rename that keeps the gender keeps the endings set by hand.
  ASSERT_TRUE(edit({"Nowak Jan", "2b"}, {"Nowak Janek", "2b", "", ""}).posted);
  moved = fileOf("2b", "Nowak Janek");
  // The full name follows a rename even where the endings are left alone.
  EXPECT_EQ(field(moved, "./uczen/imie_nazwisko"), "Janek Nowak");
  EXPECT_EQ(field(moved, "./uczen/aluby"), "a");
  EXPECT_EQ(field(moved, "./klasa/uczeszczal_do_klasy"), "drugiej");

  // One that tells another gender sets the endings anew.
  ASSERT_TRUE(edit({"Nowak Janek", "2b"}, {"Nowak Janina", "2b", "", ""}).posted);
  moved = fileOf("2b", "Nowak Janina");
  // This value equals the one set by hand earlier and proves little alone; alubkreska and
  // kalubkreska below show that the endings were really derived again.
  EXPECT_EQ(field(moved, "./uczen/aluby"), "a");
  EXPECT_EQ(field(moved, "./uczen/alubkreska"), "a");
  EXPECT_EQ(field(moved, "./uczen/kalubkreska"), "ka");
  // The promotion pair depends on the grades, not on the name, so it outlasts even a change of
  // gender.
  EXPECT_EQ(field(moved, "./uczen/kreskalubnie"), "nie");
  EXPECT_THAT(rozmowa_.messages, IsEmpty());
}

// The lock covers the content of the certificate, not the place of the file. Move and rename go
// through and the post succeeds, while name, class level and certificate template inside stay as
// they were. The sheet template is outside the lock and is written.
TEST_F(StudentsTest, ALockedDocumentMovesButKeepsItsFieldsAndCertificate) {
  const fs::path file = root_.makeStudent(kUnit, "1a", "Nowak Jan");
  change(file, [](TXMLParser& document) {
    document.setCertificateTemplate("MENiS-I/1/2");
    document.setLocked(true);
  });
  ASSERT_TRUE(
      edit({"Nowak Jan", "1a"}, {"Nowak Janina", "2b", "SP/1 świadectwo", "SP/4 arkusz"}).posted);
  const fs::path moved = fileOf("2b", "Nowak Janina");
  EXPECT_EQ(field(moved, "./uczen/imie_nazwisko"), "Jan Nowak");
  EXPECT_EQ(field(moved, "./klasa/uczeszczal_do_klasy"), "pierwszej");
  EXPECT_EQ(readWzorFast(moved), "MENiS-I/1/2");
  EXPECT_EQ(readWzorArkuszaFast(moved), "SP/4 arkusz");
}

TEST_F(StudentsTest, TemplatesChosenInTheGridRespectTheLock) {
  const fs::path file = root_.makeStudent(kUnit, "1a", "Nowak Jan");
  // Unlike posting a new student, choosing a certificate in the grid stores the template name and
  // leaves the stylesheet line alone.
  EXPECT_TRUE(assignCertificateTemplate(file, "SP/1 świadectwo", rozmowa_));
  EXPECT_TRUE(assignSheetTemplate(file, "SP/4 arkusz", rozmowa_));
  EXPECT_EQ(readWzorFast(file), "SP/1 świadectwo");
  EXPECT_THAT(secondLine(file), HasSubstr("pusty.xsl"));  // the binding stays
  change(file, [](TXMLParser& document) { document.setLocked(true); });
  // On a locked document this returns true and changes nothing. The lock is not an error, so
  // callers must not read true as proof that the template was written.
  EXPECT_TRUE(assignCertificateTemplate(file, "MENiS-I/1/2", rozmowa_));
  EXPECT_TRUE(assignSheetTemplate(file, "SP/5 arkusz", rozmowa_));
  EXPECT_EQ(readWzorFast(file), "SP/1 świadectwo");
  EXPECT_EQ(readWzorArkuszaFast(file), "SP/5 arkusz");
  EXPECT_THAT(rozmowa_.messages, IsEmpty());

  // A document that cannot be opened is a real failure: false, and one message to the user.
  EXPECT_FALSE(assignSheetTemplate(fileOf("1a", "Nie ma"), "SP/5 arkusz", rozmowa_));
  ASSERT_EQ(rozmowa_.messages.size(), 1u);
  EXPECT_EQ(rozmowa_.messages[0].caption, "Błąd dostępu do pliku");
}

TEST_F(StudentsTest, DeleteAsksAndRemovesTheFileForGood) {
  const fs::path file = root_.makeStudent(kUnit, "1a", "Nowak Jan");
  // Used up in order: the first deletion is declined, the second confirmed.
  rozmowa_.answers = {Answer::No, Answer::Yes};
  EXPECT_EQ(deleteStudent(file, rozmowa_), DeleteOutcome::Declined);
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(deleteStudent(file, rozmowa_), DeleteOutcome::Deleted);
  EXPECT_FALSE(fs::exists(file));
  const RecordedQuestion question{"Czy na pewno chcesz skasować zaznaczonego ucznia?",
                                  "Czy na pewno skasować", Icon::Warning, Buttons::YesNo};
  // Two equal questions show that each call asks again, whatever was answered before.
  EXPECT_THAT(rozmowa_.questions, ElementsAre(question, question));
  EXPECT_THAT(rozmowa_.messages, IsEmpty());

  // A "student" that cannot be removed: a folder with something in it.
  root_.writeFile("świadectwa/" + kUnit + "/1a/Dziwny.xml/plik", "x");
  // Both scripted answers are spent by now, so the default has to say yes for the deletion to be
  // tried at all.
  rozmowa_.defaultAnswer = Answer::Yes;
  EXPECT_EQ(deleteStudent(fileOf("1a", "Dziwny"), rozmowa_), DeleteOutcome::Failed);
  EXPECT_THAT(rozmowa_.messages,
              ElementsAre(RecordedMessage{"Usunięcie ucznia nie powiodło się.",
                                          "Błąd usuwania jednostki", Icon::Information}));
}

TEST_F(StudentsTest, GridRowsGoClassByClassWithAveragesAndTicks) {
  // Created in the reverse of the expected order, so the order of the rows must come from the
  // listing.
  const fs::path zofia = root_.makeStudent(kUnit, "2b", "Zając Zofia");
  const fs::path adam = root_.makeStudent(kUnit, "2b", "Ąbel Adam");
  const fs::path jan = root_.makeStudent(kUnit, "1a", "Nowak Jan");
  change(zofia, [](TXMLParser& document) {
    document.writeField("./uczen/oceny/ocena1", "celujący");
    document.writeField("./uczen/oceny/ocena2", "bardzo dobry");
    document.writeField("./uczen/oceny/ocena3", "bardzo dobry");
    document.writeField("./uczen/oceny/ocena4", "dobry");
    document.setCertificateTemplate("SP/1 świadectwo");
    document.setSheetTemplate("SP/4 arkusz");
  });
  // The second argument holds the files to be ticked from the start; the other rows come up
  // unticked.
  std::vector<StudentRow> rows = listStudentRows(kUnit, {zofia}, rozmowa_);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].lp, 1);
  EXPECT_EQ(rows[0].klasa, "1a");
  EXPECT_EQ(rows[0].nazwiskoImie, "Nowak Jan");
  EXPECT_EQ(rows[0].file, jan);
  EXPECT_FALSE(rows[0].zaznaczony);
  // lp starts again at 1 in each class. "Ąbel" comes before "Zając" by Polish sorting, while by
  // byte values "Ą" would follow "Z".
  EXPECT_EQ(rows[1].lp, 1);
  EXPECT_EQ(rows[1].nazwiskoImie, "Ąbel Adam");
  EXPECT_EQ(rows[1].file, adam);
  EXPECT_EQ(rows[2].lp, 2);
  EXPECT_EQ(rows[2].klasa, "2b");
  EXPECT_EQ(rows[2].wzor, "SP/1 świadectwo");
  EXPECT_EQ(rows[2].wzorArkusza, "SP/4 arkusz");
  // The four grades count 6, 5, 5 and 4, which gives 20 / 4 = 5.0. That is above the red limit of
  // 4.75, and SP/1 is not among the templates exempt from it.
  EXPECT_DOUBLE_EQ(rows[2].srednia, 5.0);
  EXPECT_TRUE(rows[2].czerwony);
  EXPECT_TRUE(rows[2].zaznaczony);
  EXPECT_THAT(tickedFiles(rows), ElementsAre(zofia));

  // The list of classes replaces the earlier ticks, it does not add to them: the empty list in the
  // next call clears all rows.
  tickClasses(rows, {"2b"});
  EXPECT_THAT(tickedFiles(rows), ElementsAre(adam, zofia));
  tickClasses(rows, {});
  EXPECT_THAT(tickedFiles(rows), IsEmpty());
  EXPECT_EQ(studentCountText(rows.size()), "Ilość uczniów: 3");

  // Outside the grid only the named classes are read, as the same rows, all ticked.
  const std::vector<StudentRow> second = listTickedClassRows(kUnit, {"2b", "3c"}, rozmowa_);
  // Class 3c does not exist in the unit. It adds no row and is not an error.
  ASSERT_EQ(second.size(), 2u);
  EXPECT_THAT(tickedFiles(second), ElementsAre(adam, zofia));
  EXPECT_EQ(second[1].lp, 2);
  EXPECT_EQ(second[1].wzor, "SP/1 świadectwo");
  EXPECT_EQ(second[1].wzorArkusza, "SP/4 arkusz");
  EXPECT_DOUBLE_EQ(second[1].srednia, 5.0);
  EXPECT_TRUE(second[1].czerwony);
}

TEST_F(StudentsTest, HighAveragesAreRedUnlessTheTemplateShowsThem) {
  // 4.75 itself is already red and 4.7499 is not. The two MENiS names keep a high average from
  // being red, but the match is case-sensitive: "menis-i/1/2" is red.
  const struct {
    double srednia;
    std::string wzor;
    bool red;
  } cases[] = {
      {4.75, "MENiS-I/1/2", false},    {4.75, "MENiS-I/1/2 UpośUmLekkie", false},
      {4.75, "SP/1 świadectwo", true}, {4.75, "", true},
      {6.0, "menis-i/1/2", true},      {4.7499, "SP/1 świadectwo", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isRedRow(c.srednia, c.wzor), c.red) << c.srednia << " " << c.wzor;
  }
}

// The value is rounded, not cut: 4.6667 gives "4,67". Zero and whole numbers keep both decimals.
TEST_F(StudentsTest, AveragesShowTwoDecimalsWithAComma) {
  EXPECT_EQ(averageText(0.0), "0,00");
  EXPECT_EQ(averageText(4.75), "4,75");
  EXPECT_EQ(averageText(4.6667), "4,67");
  EXPECT_EQ(averageText(5.0), "5,00");
}

TEST_F(StudentsTest, TemplateListsFollowTheUnitsKindAndTheOnlyNewRule) {
  EXPECT_THAT(certificateTemplatesForUnit(kUnit),
              ElementsAre("MENiS-I/1/2", "SP/1 świadectwo", "Wspólny wzór"));
  // Fitting sheets from swiadparam.ini, whatever their kind.
  EXPECT_THAT(sheetTemplatesForCertificate(kUnit, "SP/1 świadectwo"),
              ElementsAre("LO/4 arkusz", "SP/5 arkusz"));
  // None named there, or no certificate: every sheet of the kind.
  for (const std::string certificate : {"MENiS-I/1/2", "", "Wspólny wzór"}) {
    // Three ways to the same fallback: a section with an empty arkusz, no certificate, and a
    // certificate without a section. Here the kind of the unit does count again, so LO/4 is
    // missing.
    EXPECT_THAT(sheetTemplatesForCertificate(kUnit, certificate),
                ElementsAre("MENiS-I/1/3 arkusz", "SP/4 arkusz", "SP/5 arkusz"))
        << certificate;
  }
  EXPECT_EQ(templateDescription("SP/1 świadectwo"), "Świadectwo promocyjne.");
  EXPECT_EQ(templateDescription(""), "");

  // Turns on the only-new rule in the stored settings. The lists must pick it up on the next call,
  // and both MENiS entries drop out, the certificate as well as the sheet.
  ASSERT_TRUE(writeUnitSettings(kUnit, {"Szkoła podstawowa", true, true}));
  EXPECT_THAT(certificateTemplatesForUnit(kUnit), ElementsAre("SP/1 świadectwo", "Wspólny wzór"));
  EXPECT_THAT(sheetTemplatesForCertificate(kUnit, ""), ElementsAre("SP/4 arkusz", "SP/5 arkusz"));
}

// Adds three students to the base fixture: one ticked, one ticked with a locked document, one not
// ticked. Each bulk test can so check what was written, what was held back and what must not be
// touched.
class BulkAssignmentTest : public StudentsTest {
 protected:
  BulkAssignmentTest() {
    ticked_ = root_.makeStudent(kUnit, "1a", "Nowak Jan");
    locked_ = root_.makeStudent(kUnit, "1a", "Nowak Zofia");
    unticked_ = root_.makeStudent(kUnit, "2b", "Kowal Piotr");
    change(locked_, [](TXMLParser& document) {
      document.setCertificateTemplate("MENiS-I/1/2");
      document.setLocked(true);
    });
    // Has to come last, since the rows are a snapshot of the files as they are at this point.
    rows_ = listStudentRows(kUnit, {ticked_, locked_}, rozmowa_);
  }

  // The same figures hold whether rows are written, skipped or failed, because each of these tests
  // has the same two ticked rows. The record is never cleared, so call this after exactly one
  // assignBulk.
  void expectWaitWindowAround() const {
    EXPECT_THAT(rozmowa_.wait.shown,
                ElementsAre(ScriptedWaitWindow::Shown{"Proszę czekać", 1, 2, 0}));
    EXPECT_EQ(rozmowa_.wait.steps, 3);
    EXPECT_EQ(rozmowa_.wait.closed, 1);
  }

  fs::path ticked_;
  fs::path locked_;
  fs::path unticked_;
  std::vector<StudentRow> rows_;
};

TEST_F(BulkAssignmentTest, CertificatesSkipLockedDocuments) {
  const BulkAssignmentResult result =
      assignBulk(rows_, BulkTemplate::Certificate, "SP/1 świadectwo", rozmowa_);
  // A locked document is counted as skipped, not as failed, and gives no message.
  EXPECT_EQ(result.written, 1);
  EXPECT_EQ(result.skippedLocked, 1);
  EXPECT_EQ(result.failed, 0);
  expectWaitWindowAround();
  EXPECT_EQ(readWzorFast(ticked_), "SP/1 świadectwo");
  EXPECT_EQ(readWzorFast(locked_), "MENiS-I/1/2");
  EXPECT_EQ(readWzorFast(unticked_), "");
  EXPECT_THAT(secondLine(ticked_), HasSubstr("pusty.xsl"));
  EXPECT_THAT(rozmowa_.messages, IsEmpty());
}

TEST_F(BulkAssignmentTest, SheetsGoIntoLockedDocumentsToo) {
  // The lock guards the certificate alone, so the locked student counts as written here.
  const BulkAssignmentResult result =
      assignBulk(rows_, BulkTemplate::Sheet, "SP/5 arkusz", rozmowa_);
  EXPECT_EQ(result.written, 2);
  expectWaitWindowAround();
  EXPECT_EQ(readWzorArkuszaFast(ticked_), "SP/5 arkusz");
  EXPECT_EQ(readWzorArkuszaFast(locked_), "SP/5 arkusz");
  EXPECT_EQ(readWzorArkuszaFast(unticked_), "");
}

TEST_F(BulkAssignmentTest, NoTemplateDoesNothing) {
  const BulkAssignmentResult result = assignBulk(rows_, BulkTemplate::Sheet, "", rozmowa_);
  EXPECT_EQ(result.written, 0);
  // An empty template name ends the operation before the wait window opens.
  EXPECT_THAT(rozmowa_.wait.shown, IsEmpty());
  EXPECT_EQ(readWzorArkuszaFast(ticked_), "");
}

TEST_F(BulkAssignmentTest, UnwritableFilesAreReportedAfterTheWaitWindowCloses) {
  // Damaged after rows_ was read, so the row still points to this file although it can no longer
  // be parsed.
  root_.writeFile("świadectwa/" + kUnit + "/1a/Nowak Jan.xml", "<uszkodzony");
  const BulkAssignmentResult result =
      assignBulk(rows_, BulkTemplate::Sheet, "SP/5 arkusz", rozmowa_);
  // One bad file does not stop the run: the locked student, who comes after it in the rows, still
  // gets the sheet.
  EXPECT_EQ(result.written, 1);
  EXPECT_EQ(result.failed, 1);
  expectWaitWindowAround();
  EXPECT_THAT(
      rozmowa_.messages,
      ElementsAre(RecordedMessage{"Nie udało się zapisać wzoru w plikach uczniów:\n1a: Nowak Jan",
                                  "Błąd dostępu do pliku", Icon::Warning}));
}

TEST_F(StudentsTest, ClosingStoresTheUnitAndTheFocusedRow) {
  // Stored beforehand with other values, so that the next call can show whether it leaves them
  // alone.
  ASSERT_TRUE(writeHandOver({"Inna", "3c", "Kowal Piotr"}));
  // Without a unit nothing is handed over, even if a row is focused: the stored unit stays.
  ASSERT_TRUE(handOverFromStudents(std::nullopt, FocusedStudent{"1a", "Nowak Jan"}));
  EXPECT_EQ(readHandOver().jednostka, "Inna");

  ASSERT_TRUE(handOverFromStudents(kUnit, FocusedStudent{"1a", "Nowak Jan"}));
  HandOver stored = readHandOver();
  EXPECT_EQ(stored.jednostka, kUnit);
  EXPECT_EQ(stored.klasa, "1a");
  EXPECT_EQ(stored.uczen, "Nowak Jan");

  // A unit without a focused row must clear class and student. Otherwise the pair stored by the
  // call before would remain under this unit.
  ASSERT_TRUE(handOverFromStudents(kUnit, std::nullopt));
  stored = readHandOver();
  EXPECT_EQ(stored.jednostka, kUnit);
  EXPECT_EQ(stored.klasa, "");
  EXPECT_EQ(stored.uczen, "");
}

}  // namespace
}  // namespace cenzurka::test
