/*
 * Runs the bulk operations on a class's students (grade completion, subject binding, numbering and
 * transfer to the sheet) against student documents written to a temporary data root. A test first
 * creates the documents through the fixture, then queues answers for the question boxes in
 * rozmowa_ and for the dialogs in host_, and only then starts a run. Results are judged from three
 * sides: the documents loaded again from disk, the messages and questions recorded by rozmowa_,
 * and the dialogs and progress recorded by host_. The grade and binding runs also share memory_,
 * through which a mapping confirmed for one student reaches later students and later runs of the
 * same test.
 */
#include "filling/bulk_filling.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "filling/student_list.h"
#include "store/atomic_file.h"
#include "store/paths.h"
#include "store/xml_parser.h"
#include "support/scripted_rozmowa.h"
#include "support/temp_data_root.h"

namespace cenzurka {
namespace {

namespace fs = std::filesystem;
using Fields = std::map<std::string, std::string>;

constexpr std::string_view kUnit = "Szkoła Podstawowa nr 2";
constexpr std::string_view kClass = "5b";
constexpr std::string_view kCertificate = "SP/1 świadectwo promocyjne";
// Differs from kCertificate by the "-w" mark, which page comparison ignores, so a mapping made for
// one template also serves the other.
constexpr std::string_view kDistinction = "SP/1-w świadectwo promocyjne";
constexpr std::string_view kDescriptive = "SP/2 świadectwo opisowe";
constexpr std::string_view kSheet = "SP/4 arkusz ocen";

std::string grades(std::string_view name) {
  return "./uczen/oceny/" + std::string(name);
}
// Builds a numbered field path: family "ocena_dziennik" and n 1 give
// "./uczen/oceny/ocena_dziennik1".
std::string grades(std::string_view family, int n) {
  return grades(std::string(family) + std::to_string(n));
}

// One subject as the journal side stores it: name, grade and subject id, tied together by the same
// suffix n. The slot number is not the certificate position; the same subject may sit in slot 1
// for one student and in slot 2 for another, and then only the id links them.
Fields slot(int n, const std::string& name, const std::string& grade, int id) {
  return {{grades("przedmiot_dziennik", n), name},
          {grades("ocena_dziennik", n), grade},
          {grades("id_przedmiot_dziennik", n), std::to_string(id)}};
}

// The filling view as the runs see it: every dialog shown is recorded and answered by a script.
class RecordingHost : public BulkFillingHost {
 public:
  void showStudent(const FillingStudentRow& student) override {
    shownStudents.push_back(student.nazwiskoImie);
  }
  // An unset column plays the user cancelling the choice.
  std::optional<int> chooseColumn(const std::string& sheetTemplate) override {
    columnAskedFor = sheetTemplate;
    return column;
  }
  // Records the dialog's message before answering, so a cancelled dialog is counted too. The
  // script gets the dialog by reference and can fill it in before confirming.
  bool showMappingDialog(PowiazaniePrzedmiotow& dialog) override {
    dialogs.push_back(dialog.message);
    // No script means the user cancels. The check is needed because calling an empty std::function
    // throws.
    if (!answer) {
      return false;
    }
    return answer(dialog);
  }
  // The three progress calls go into one list, so a test can check their order as well as their
  // number.
  void startProgress(int steps) override { progress.push_back("start " + std::to_string(steps)); }
  void stepProgress() override { progress.push_back("step"); }
  void endProgress() override { progress.push_back("end"); }

  std::vector<std::string> shownStudents;
  std::string columnAskedFor;
  // Zero-based index of the column picked in the sheet: 2 stands for page 3.
  std::optional<int> column;
  std::vector<std::string> dialogs;
  std::function<bool(PowiazaniePrzedmiotow&)> answer;
  std::vector<std::string> progress;
};

class BulkFillingTest : public ::testing::Test {
 protected:
  // Creates the student's file, then loads it, sets templates, fields and lock, and saves it back,
  // so the run under test finds the finished state on disk. An empty certificate or sheet name
  // stands for a student without that template. EXPECT is used here because the ASSERT macros need
  // a function returning void.
  fs::path student(std::string_view name, std::string_view certificate, std::string_view sheet,
                   const Fields& fields = {}, bool locked = false) {
    const fs::path file = root_.makeStudent(kUnit, kClass, name);
    TXMLParser document;
    EXPECT_TRUE(document.load(file));
    document.setCertificateTemplate(certificate);
    document.setSheetTemplate(sheet);
    for (const auto& [path, value] : fields) {
      document.writeField(path, value);
    }
    document.setLocked(locked);
    EXPECT_TRUE(document.save(file));
    return file;
  }

  // Lists the class afresh at each call, so students created between two runs take part in the
  // second one.
  std::vector<FillingStudentRow> rows() { return listFillingStudents(kUnit, kClass, rozmowa_); }

  // Loads the document again for each check, so what is compared is what the run saved, not what
  // it held in memory.
  static std::string field(const fs::path& file, std::string_view path) {
    TXMLParser document;
    EXPECT_TRUE(document.load(file));
    return document.readField(path);
  }

  // Maps grid row r to certificate position r + 1 and confirms, as a user would.
  static bool mapInOrder(PowiazaniePrzedmiotow& dialog) {
    // Grid rows count from 0 and certificate positions from 1: a lone subject in row 0 goes to
    // position 1 and its grade ends up in "ocena1".
    for (int r = 0; r < static_cast<int>(dialog.rows().size()); ++r) {
      dialog.MenuOnClickProc(r, r + 1);
    }
    // A mapping the dialog does not accept counts as unconfirmed and comes back to the run as a
    // cancel.
    return dialog.BtnZatwierdzClick().isOk();
  }

  // Declared first, so the data root is set up before the other members and removed after them.
  test::TempDataRoot root_;
  test::ScriptedRozmowa rozmowa_;
  RecordingHost host_;
  // GoogleTest builds a new fixture for each test, so remembered mappings last across the runs of
  // one test but do not leak into the next.
  BulkMemory memory_;
};

TEST(GradePage, ComparesWithoutDistinctionMarkAndCase) {
  struct Case {
    std::string a, b;
    bool same;
  };
  // The first two pairs differ by the "-w" mark in either case and by letter case, and still
  // match. A different number after "SP_" or an empty path does not.
  for (const Case& c : std::vector<Case>{{"/x/SP_1-w a_2.xsl", "/x/sp_1 A_2.xsl", true},
                                         {"/x/SP_1-W a_2.xsl", "/x/SP_1 a_2.xsl", true},
                                         {"/x/SP_1 a_2.xsl", "/x/SP_3 a_2.xsl", false},
                                         {"/x/SP_1 a_2.xsl", "", false}}) {
    EXPECT_EQ(sameGradePage(c.a, c.b), c.same) << c.a << " " << c.b;
  }
  // The slash cannot stand in a file name, so it becomes an underscore, and "_2.xsl" is added for
  // the grade page.
  EXPECT_EQ(gradePageOf("SP/1 x").filename(), fsPath("SP_1 x_2.xsl"));
}

// Adamska's dialog teaches the run ids 10 and 11. Borek has just these two, so the remembered
// mapping covers him without a dialog. Cyran brings id 12, which has no position yet, and the
// dialog opens again.
TEST_F(BulkFillingTest, RememberedMappingCarriesStudentsOfOneTemplate) {
  Fields first = slot(1, "Matematyka", "5", 10);
  first.merge(slot(2, "Fizyka", "4.5", 11));
  const fs::path a = student("Adamska Ewa", kCertificate, kSheet, first);
  // Same subjects in another order, and the distinction template shares the grade page.
  Fields second = slot(1, "Fizyka", "3", 11);
  // The slots are swapped against Adamska's, so a mapping remembered by slot instead of by id
  // would put the grades in the wrong positions.
  second.merge(slot(2, "Matematyka", "2", 10));
  const fs::path b = student("Borek Jan", kDistinction, kSheet, second);
  Fields third = slot(1, "Matematyka", "6", 10);
  third.merge(slot(2, "Chemia", "4", 12));
  const fs::path c = student("Cyran Ola", kCertificate, kSheet, third);
  rozmowa_.answers = {Answer::Yes};
  host_.answer = [](PowiazaniePrzedmiotow& dialog) {
    // Positions are looked up by subject name, so the answer does not depend on the order of the
    // grid rows. A subject missing from the map makes at() throw, which fails the test.
    const std::map<std::string, int> positions = {{"Matematyka", 1}, {"Fizyka", 2}, {"Chemia", 3}};
    for (int r = 0; r < static_cast<int>(dialog.rows().size()); ++r) {
      dialog.MenuOnClickProc(r, positions.at(dialog.rows()[static_cast<std::size_t>(r)].name));
    }
    return dialog.BtnZatwierdzClick().isOk();
  };

  // No single student is given, so the run goes through the whole list.
  ASSERT_TRUE(runGradeCompletion(rows(), std::nullopt, kUnit, memory_, host_, rozmowa_));

  // Sorted by template: Adamska and Cyran (SP/1) ask, Borek (SP/1-w) follows silently.
  EXPECT_EQ(host_.dialogs, (std::vector<std::string>{"Import ocen dla ucznia Adamska Ewa",
                                                     "Import ocen dla ucznia Cyran Ola"}));
  // Journal marks are written out in words: "5" becomes "bardzo dobry", and the half mark "4.5"
  // for Fizyka goes down to "dobry".
  EXPECT_EQ(field(a, grades("ocena1")), "bardzo dobry");
  EXPECT_EQ(field(a, grades("ocena2")), "dobry");
  EXPECT_EQ(field(b, grades("ocena1")), "dopuszczający");
  EXPECT_EQ(field(b, grades("ocena2")), "dostateczny");
  // Chemia was mapped to position 3 by the second dialog, so its "4" is written there and position
  // 2 is left out.
  EXPECT_EQ(field(c, grades("ocena3")), "dobry");
  // The document now names the grade page.
  std::string text;
  ASSERT_TRUE(readWholeFile(b, text));
  // Borek's document names the page of his own template, with "-w", although the mapping came from
  // the plain one.
  EXPECT_NE(text.find("SP_1-w świadectwo promocyjne_2.xsl"), std::string::npos);
  EXPECT_EQ(rozmowa_.messageTexts(),
            std::vector<std::string>{"Importowanie ocen zostało zakończone pomyślnie."});
  // Three students give a start of 3 and three steps, including the one who needed no dialog.
  EXPECT_EQ(host_.progress.front(), "start 3");
  EXPECT_EQ(host_.progress.back(), "end");
  EXPECT_EQ(std::count(host_.progress.begin(), host_.progress.end(), "step"), 3);
  EXPECT_EQ(rozmowa_.questions.at(0).text, "Czy chcesz zastąpić wprowadzone wcześniej oceny ?");
}

// host_.answer is left empty, so the first dialog counts as cancelled. That ends the whole run:
// Borek, whose subject would need a dialog of his own, is not asked about.
TEST_F(BulkFillingTest, CancelledDialogStopsTheRunWithoutSuccess) {
  const fs::path a = student("Adamska Ewa", kCertificate, kSheet, slot(1, "Matematyka", "5", 10));
  const fs::path b = student("Borek Jan", kCertificate, kSheet, slot(1, "Biologia", "4", 20));
  rozmowa_.answers = {Answer::Yes};

  EXPECT_FALSE(runGradeCompletion(rows(), std::nullopt, kUnit, memory_, host_, rozmowa_));

  EXPECT_EQ(host_.dialogs.size(), 1U);
  // The cancel is kept in the memory as well as returned, and the closing success message is left
  // out. Progress is still ended.
  EXPECT_TRUE(memory_.stop);
  EXPECT_TRUE(rozmowa_.messages.empty());
  EXPECT_EQ(field(a, grades("ocena1")), "");
  EXPECT_EQ(field(b, grades("ocena1")), "");
  EXPECT_EQ(host_.progress.back(), "end");
}

TEST_F(BulkFillingTest, SingleStudentAlwaysShowsTheDialogAndRefusalsNameTheReason) {
  const fs::path a = student("Adamska Ewa", kCertificate, kSheet, slot(1, "Matematyka", "5", 10));
  // Prepares a memory that already fits this student: the same grade page, and subject id 10 at
  // index 0, which is position 1. In a run over the class such a mapping would be used silently;
  // for a single student the dialog opens all the same.
  memory_.mappedPage = utf8(gradePageOf(kCertificate));
  memory_.grades.positionSubjects[0] = 10;
  rozmowa_.answers = {Answer::Yes};
  host_.answer = mapInOrder;
  ASSERT_TRUE(runGradeCompletion(rows(), a, kUnit, memory_, host_, rozmowa_));
  EXPECT_EQ(host_.dialogs.size(), 1U);
  EXPECT_TRUE(rozmowa_.messages.empty());

  // Declined question: nothing at all.
  rozmowa_.answers = {Answer::No};
  // The count of one dialog below is left from the previous run, which shows that declining the
  // question opens nothing new.
  EXPECT_FALSE(runGradeCompletion(rows(), a, kUnit, memory_, host_, rozmowa_));
  EXPECT_EQ(host_.dialogs.size(), 1U);

  const fs::path none = student("Nowak Piotr", "", kSheet, slot(1, "Matematyka", "5", 10));
  rozmowa_.answers = {Answer::Yes};
  // The return value is left unchecked; the point is the message, which replaces the dialog when
  // there is no template to map onto.
  runGradeCompletion(rows(), none, kUnit, memory_, host_, rozmowa_);
  EXPECT_EQ(rozmowa_.messages.back(),
            (test::RecordedMessage{"Uczeń nie ma przypisanego wzoru świadectwa.",
                                   "Brak wzoru świadectwa.", Icon::Information}));

  // A page without grade rows.
  const fs::path own = student("Olech Jan", "T/bez ocen", kSheet, slot(1, "Matematyka", "5", 10));
  // The page's file name follows from the template name "T/bez ocen" as gradePageOf builds it. Its
  // single field is the first name, so there is no grade row to map subjects to.
  root_.writeFile("szablony/T_bez ocen_2.xsl", "<DIV source=\"xml\" wartosc=\"./uczen/imie\">\r\n");
  rozmowa_.answers = {Answer::Yes};
  runGradeCompletion(rows(), own, kUnit, memory_, host_, rozmowa_);
  EXPECT_EQ(rozmowa_.messages.back().text,
            "Przypisany do ucznia Olech Jan wzór świadectwa nie umożliwia importu ocen.");
  EXPECT_EQ(rozmowa_.messages.back().caption, "Zły wzór świadectwa.");
}

// A locked document does not stop the run. It is reported by the student's name, its grade field
// stays empty, and the run still returns true and closes with the usual success message.
TEST_F(BulkFillingTest, LockedCertificateIsReportedAndLeftUnchanged) {
  const fs::path a =
      student("Adamska Ewa", kCertificate, kSheet, slot(1, "Matematyka", "5", 10), true);
  rozmowa_.answers = {Answer::Yes};
  host_.answer = mapInOrder;
  ASSERT_TRUE(runGradeCompletion(rows(), std::nullopt, kUnit, memory_, host_, rozmowa_));
  EXPECT_EQ(field(a, grades("ocena1")), "");
  EXPECT_EQ(rozmowa_.messageTexts(),
            (std::vector<std::string>{
                "Świadectwo ucznia Adamska Ewa jest zablokowane, dlatego nie zostało zmienione.",
                "Importowanie ocen zostało zakończone pomyślnie."}));
}

TEST_F(BulkFillingTest, DescriptiveWarningCanBeSwitchedOffUntilTheRunEnds) {
  student("Adamska Ewa", kDescriptive, kSheet, slot(1, "Matematyka", "5", 10));
  student("Borek Jan", kDescriptive, kSheet, slot(1, "Matematyka", "5", 10));
  // The first answer accepts the opening question, the second answers the warning raised for
  // Adamska. Borek has the same template, yet the total stays at two questions, so the warning was
  // not repeated for him.
  rozmowa_.answers = {Answer::Yes, Answer::No};
  ASSERT_TRUE(runGradeCompletion(rows(), std::nullopt, kUnit, memory_, host_, rozmowa_));
  ASSERT_EQ(rozmowa_.questions.size(), 2U);
  EXPECT_EQ(rozmowa_.questions[1].caption, "Zły wzór arkusza");
  EXPECT_TRUE(host_.dialogs.empty());
  // The flag is on again after the run, so the next run warns anew.
  EXPECT_TRUE(memory_.descriptiveWarning);
}

// Follows four students with one memory. Adamska has no names yet and gets the dialog, Borek takes
// over her names silently, Cyran gets the dialog again because of a differing name, and Dudek is
// passed over for want of a certificate template.
TEST_F(BulkFillingTest, SubjectBindingRemembersNamesPerPosition) {
  const Fields graded = {{grades("ocena1"), "dobry"}, {grades("ocena2"), "celujący"}};
  const fs::path a = student("Adamska Ewa", kCertificate, kSheet, graded);
  const fs::path b = student("Borek Jan", kCertificate, kSheet, graded);
  Fields other = graded;
  // Position 2 already carries a name that differs from the remembered "Fizyka". The run does not
  // overwrite it unasked, which is why Cyran's dialog appears.
  other[grades("przedmiot_powiazanie2")] = "Astronomia";
  const fs::path c = student("Cyran Ola", kCertificate, kSheet, other);
  student("Dudek Ala", "", kSheet, graded);
  rozmowa_.answers = {Answer::Yes};
  host_.answer = [](PowiazaniePrzedmiotow& dialog) {
    // rows() gives access to the dialog's own rows, so the names typed here are what the
    // confirmation below reads.
    for (MappingRow& row : dialog.rows()) {
      row.name = row.position == "Pozycja 1" ? "Matematyka" : "Fizyka";
    }
    return dialog.BtnZatwierdzClick2(true).isOk();
  };

  // A student without a template is told about at the end but does not turn the result into a
  // failure.
  EXPECT_TRUE(runSubjectBinding(rows(), std::nullopt, memory_, host_, rozmowa_));

  EXPECT_EQ(host_.dialogs, (std::vector<std::string>{
                               "Przypisanie przedmiotow z świadectwa dla ucznia Adamska Ewa",
                               "Przypisanie przedmiotow z świadectwa dla ucznia Cyran Ola"}));
  // Borek's names come from the memory alone, since his name is not among the dialogs shown.
  EXPECT_EQ(field(b, grades("przedmiot_powiazanie1")), "Matematyka");
  EXPECT_EQ(field(b, grades("przedmiot_powiazanie2")), "Fizyka");
  // The name confirmed in the dialog replaces the earlier "Astronomia".
  EXPECT_EQ(field(c, grades("przedmiot_powiazanie2")), "Fizyka");
  EXPECT_EQ(rozmowa_.messageTexts(),
            std::vector<std::string>{"Części uczniów nie przypisano przedmiotów ponieważ nie "
                                     "mają przypisanego wzoru świadectwa."});
  EXPECT_EQ(rozmowa_.questions.at(0).caption, "Przypisanie przedmiotów do pozycji na świadectwie");
}

// Unlike grade completion, binding a single student skips the dialog when the remembered grade
// page matches and the names cover the graded positions.
TEST_F(BulkFillingTest, SingleStudentBindingGoesWithoutTheDialogWhileTheNamesFit) {
  const Fields graded = {{grades("ocena1"), "dobry"}};
  const fs::path a = student("Adamska Ewa", kCertificate, kSheet, graded);
  memory_.mappedPage = utf8(gradePageOf(kCertificate));
  // Index 0 is position 1, the one position at which this student has a grade.
  memory_.subjects[0] = "Matematyka";
  rozmowa_.answers = {Answer::Yes};
  ASSERT_TRUE(runSubjectBinding(rows(), a, memory_, host_, rozmowa_));
  EXPECT_TRUE(host_.dialogs.empty());
  EXPECT_EQ(field(a, grades("przedmiot_powiazanie1")), "Matematyka");

  // Another grade page: the dialog, whose cancelling stops the run.
  memory_.mappedPage = "inna_2.xsl";
  // The remembered page no longer matches, so the name kept for position 1 is not reused. With no
  // script in host_ the dialog is cancelled and the run returns false.
  rozmowa_.answers = {Answer::Yes};
  EXPECT_FALSE(runSubjectBinding(rows(), a, memory_, host_, rozmowa_));
  EXPECT_EQ(host_.dialogs.size(), 1U);
}

// A sheet page holds two semester columns: page 2 covers semestr1 and semestr2, page 3 covers
// semestr3 and semestr4. The return value is the count of students who got a number.
TEST_F(BulkFillingTest, NumberingWritesEveryColumnOfThePage) {
  const fs::path a = student("Adamska Ewa", kCertificate, kSheet);
  const fs::path b = student("Borek Jan", kCertificate, kSheet);
  student("Cyran Ola", kCertificate, "");

  // The number is the student's place in the whole list, so Borek gets 2 even though he is
  // numbered alone.
  EXPECT_EQ(runNumbering(rows(), b, 2, host_, rozmowa_), 1);
  EXPECT_EQ(field(b, "./uczen/arkusz_ocen/semestr1/numer_w_dzienniku"), "2");
  EXPECT_EQ(field(b, "./uczen/arkusz_ocen/semestr2/numer_w_dzienniku"), "2");
  EXPECT_EQ(field(b, "./uczen/arkusz_ocen/semestr3/numer_w_dzienniku"), "");
  EXPECT_TRUE(rozmowa_.messages.empty());

  // Cyran has no sheet template, so two of the three students are numbered and one message covers
  // those left out.
  EXPECT_EQ(runNumbering(rows(), std::nullopt, 3, host_, rozmowa_), 2);
  EXPECT_EQ(field(a, "./uczen/arkusz_ocen/semestr3/numer_w_dzienniku"), "1");
  EXPECT_EQ(field(a, "./uczen/arkusz_ocen/semestr4/numer_w_dzienniku"), "1");
  EXPECT_EQ(field(a, "./uczen/arkusz_ocen/semestr1/numer_w_dzienniku"), "");
  EXPECT_EQ(rozmowa_.messages.back(),
            (test::RecordedMessage{"Części uczniów nie przypisano numerów ponieważ nie mają "
                                   "przypisanego wzoru arkusza.",
                                   "Przypisywanie numerów", Icon::Information}));
  // The list holds a single start, although the single-student run came before: that run shows no
  // progress. The skipped student still takes a step.
  EXPECT_EQ(host_.progress, (std::vector<std::string>{"start 3", "step", "step", "step", "end"}));

  // Cyran is third in the list. Asked for alone, the missing sheet gives a count of 0 and a
  // message worded for one student.
  const auto c = rows().at(2).file;
  EXPECT_EQ(runNumbering(rows(), c, 2, host_, rozmowa_), 0);
  EXPECT_EQ(rozmowa_.messages.back().text,
            "Uczniowi nie przypisano numeru ponieważ nie ma on przypisanego wzoru arkusza.");
}

// Adamska has no certificate, Borek is not locked, and Cyran is locked with both templates, so one
// transfer is expected.
TEST_F(BulkFillingTest, BulkTransferMovesOnlyLockedStudentsToTheChosenColumn) {
  const Fields graded = {{grades("ocena1"), "dobry"}};
  student("Adamska Ewa", "", kSheet, graded);
  const fs::path b = student("Borek Jan", kCertificate, kSheet, graded);
  const fs::path c = student("Cyran Ola", kCertificate, kSheet, graded, true);
  rozmowa_.answers = {Answer::Yes};
  host_.column = 2;  // "3 (strona 3)"

  const BulkToSheetResult result = runBulkToSheet(rows(), host_, rozmowa_);

  EXPECT_EQ(host_.columnAskedFor, kSheet);
  // The first student shown is the first with both templates, Borek, although he is not
  // transferred himself. His sheet template is the one the column is asked for.
  EXPECT_EQ(host_.shownStudents.front(), "Borek Jan");
  EXPECT_TRUE(result.completed);
  EXPECT_EQ(result.transferred, 1);
  EXPECT_EQ(result.page, 3);
  EXPECT_EQ(result.selected, c);
  // Index 2 was chosen, so the result says page 3 and the grade lands under semestr3.
  EXPECT_EQ(field(c, "./uczen/arkusz_ocen/semestr3/ocena1"), "dobry");
  EXPECT_EQ(field(b, "./uczen/arkusz_ocen/semestr3/ocena1"), "");
  EXPECT_TRUE(rozmowa_.messages.empty());
}

TEST_F(BulkFillingTest, BulkTransferRefusals) {
  // Nobody has both templates.
  student("Adamska Ewa", kCertificate, "");
  EXPECT_FALSE(runBulkToSheet(rows(), host_, rozmowa_).completed);
  EXPECT_EQ(rozmowa_.messages.back(),
            (test::RecordedMessage{"Żaden z uczniów nie ma przypisanego wzoru arkusza lub typ "
                                   "arkusza jest niezgodny ze wzorem świadectwa",
                                   "Brak wzoru arkusza.", Icon::Warning}));

  // A locked student without grades is passed over; one without a sheet ends the run.
  student("Borek Jan", kCertificate, kSheet, {}, true);
  // Locked and graded but without a sheet, so the run passes Borek with a message, reaches Cyran
  // and stops there with completed false.
  student("Cyran Ola", kCertificate, "", {{grades("ocena1"), "dobry"}}, true);
  rozmowa_.answers = {Answer::Yes};
  host_.column = 0;
  EXPECT_FALSE(runBulkToSheet(rows(), host_, rozmowa_).completed);
  // Messages pile up over the whole test, so the last two are compared. The local copy gives both
  // iterators one vector to point into.
  const std::vector<std::string> texts = rozmowa_.messageTexts();
  EXPECT_EQ(std::vector<std::string>(texts.end() - 2, texts.end()),
            (std::vector<std::string>{"Uczeń Borek Jan nie ma wprowadzonych ocen.",
                                      "Uczeń Cyran Ola nie ma przypisanego wzoru arkusza."}));

  // Cancelled column choice: nothing happens.
  rozmowa_.answers = {Answer::Yes};
  host_.column.reset();
  // Counted before the run, because a cancelled choice must add no message to those recorded
  // earlier.
  const std::size_t before = rozmowa_.messages.size();
  EXPECT_FALSE(runBulkToSheet(rows(), host_, rozmowa_).completed);
  EXPECT_EQ(rozmowa_.messages.size(), before);
}

}  // namespace
}  // namespace cenzurka
