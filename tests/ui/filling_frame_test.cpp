/*
 * Drives the filling work area TFrmWypelnianie through its real widgets, its web page and its
 * files on disk. Each test starts from a fresh temporary data root with scripted services, acts as
 * a user would, then reads the student documents and common files back to see what was stored.
 * Answers to questions have to be scripted before the action that raises them, and handlers for
 * modal dialogs have to be queued before the call that opens them. The page loads asynchronously,
 * so a test waits for it after changing the student, the page number or the mode before it touches
 * page fields.
 */
#include "filling/ui/filling_frame.h"

#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "filling/phrases.h"
#include "filling/ui/grades_question_dialog.h"
#include "filling/ui/phrase_panel.h"
#include "filling/ui/shared_data_dialog.h"
#include "filling/ui/subject_mapping_dialog.h"
#include "filling/ui/term_dialogs.h"
#include "platform/ui/html_view.h"
#include "registry/students.h"
#include "store/paths.h"
#include "store/settings.h"
#include "store/student_document.h"
#include "store/xml_parser.h"
#include "support/temp_data_root.h"
#include "ui/test_services.h"
#include "ui/web_test_support.h"

namespace cenzurka::test {

namespace {

constexpr const char* kUnit = "Szkoła Podstawowa nr 5";
constexpr const char* kKlasa = "4a";
// A template name uses a slash where its file name has an underscore, and the file adds a page
// number: page 1 of "SP/1 świadectwo promocyjne" is "SP_1 świadectwo promocyjne_1.xsl".
constexpr const char* kCertificate = "SP/1 świadectwo promocyjne";
constexpr const char* kSheet = "SP/4 arkusz ocen";
constexpr const char* kDescriptive = "SP/2 świadectwo opisowe";

// Loads the file anew on each call, so it sees only what has been saved and not what the page or
// the frame holds. The text for a failed load keeps an unreadable file from passing as an empty
// field, which several tests expect.
std::string field(const std::filesystem::path& file, std::string_view path) {
  TXMLParser document;
  if (!document.load(file)) {
    return "(not loaded)";
  }
  return document.readField(path);
}

std::string secondLine(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string line;
  std::getline(in, line);
  std::getline(in, line);
  // Binary mode keeps the carriage return of a CRLF line end, so it is dropped here and the
  // comparisons hold for either kind of line end.
  if (!line.empty() && line.back() == '\r') {
    line.pop_back();
  }
  return line;
}

// Inode and modification time of each file ({0, 0} when missing): any save replaces the inode.
std::vector<std::pair<ino_t, long long>> stamps(const std::vector<std::filesystem::path>& files) {
  std::vector<std::pair<ino_t, long long>> result;
  for (const auto& file : files) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) {
      // A missing file still takes its place in the result, so result[i] belongs to files[i]. Two
      // equal {0, 0} entries then mean that the file was not created in between.
      result.emplace_back(0, 0);
      continue;
    }
    // Seconds and nanoseconds are joined into one number: 2 s and 5 ns give 2000000005. The 64-bit
    // cast comes before the multiplication so that it cannot overflow a narrower time type.
    result.emplace_back(
        status.st_ino,
        static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec);
  }
  return result;
}

// Runs `act` on the next modal dialog of type T once it is up.
template <typename T>
void onNextDialog(std::function<void(T&)> act, bool* seen) {
  // The timer fires inside the dialog's own event loop, which is the only chance to act while the
  // call that opened the dialog is still blocked. The lambda copies `act`, but `seen` stays a
  // pointer, so the flag must outlive the wait.
  QTimer::singleShot(50, [act, seen] {
    auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      // No modal dialog, or one of another type, gives a null cast, and the wait starts again for
      // another 50 ms. Handlers for two dialog types can therefore be pending together without
      // taking each other's dialog.
      onNextDialog<T>(act, seen);
      return;
    }
    *seen = true;
    act(*dialog);
  });
}

// Finds the button by object name anywhere below the dialog and clicks it synchronously. The
// result is used unchecked, so the name must belong to an existing QPushButton.
template <typename T>
void click(T& dialog, const char* button) {
  dialog.template findChild<QPushButton*>(QString::fromLatin1(button))->click();
}

// Two students of a class bound to the delivered promotion certificate, and the filling work
// area on them.
struct FillingFixture {
  // The unit is made before the students who belong to it, and both students get a template
  // because without one there is no page to show.
  FillingFixture() {
    root.makeUnit(kUnit, UnitSettings{"Szkoła podstawowa", true, false});
    anna = root.makeStudent(kUnit, kKlasa, "Kowalska Anna");
    piotr = root.makeStudent(kUnit, kKlasa, "Nowak Piotr");
    for (const auto& file : {anna, piotr}) {
      if (!assignCertificateTemplate(file, kCertificate, services.scripted)) {
        // qFatal ends the run. A QVERIFY would only return from this constructor, and the test
        // would carry on with a half-built fixture.
        qFatal("cannot bind the certificate template");
      }
    }
  }

  // Writes the hand-over before building the frame, because the frame picks its starting unit,
  // class and student while it is being set up. The default student is the first row of the grid.
  void open(const char* student = "Kowalska Anna") {
    if (!writeHandOver({kUnit, kKlasa, student})) {
      qFatal("cannot write the hand-over");
    }
    frame = std::make_unique<TFrmWypelnianie>(services);
    frame->resize(1280, 960);
    frame->show();
  }

  // Polls the frame's own flag instead of sleeping. The result has to be checked by the caller,
  // since a page that does not come up in time is reported only through the return value.
  bool pageUp() const {
    return waitUntil([&] { return frame->pageShown(); }, 30000);
  }

  template <typename T>
  T* child(const char* name) const {
    return frame->findChild<T*>(QString::fromLatin1(name));
  }
  HtmlView& view() const { return frame->htmlView(); }
  QTableView* grid() const { return child<QTableView>("gridUczniowie"); }

  // Looks the student up by the text of column 0 and makes that row current, which is what a click
  // in the grid does. The frame reacts inside this call, so any save question must have its answer
  // scripted beforehand. An unknown name leaves the selection as it is.
  void select(const QString& name) const {
    auto* model = qobject_cast<QStandardItemModel*>(grid()->model());
    for (int row = 0; row < model->rowCount(); ++row) {
      if (model->item(row, 0)->text() == name) {
        grid()->setCurrentIndex(model->index(row, 0));
      }
    }
  }

  // Returns the markup of the element and not its plain text, so a line break shows up as "<br>"
  // and a non-breaking space as "&nbsp;".
  QString pageField(const QString& id) const {
    return pageValue(view(), QStringLiteral("document.getElementById('%1').innerHTML").arg(id))
        .toString();
  }

  // Clicks a field of the page and types into it with real key events.
  bool typeInto(const QString& id, const QString& text) const {
    clickElement(view(), id);
    // The click reaches the page asynchronously. Typing before the field is the active element
    // would send the keys to whichever field had the focus before.
    if (!waitUntil([&] {
          return pageValue(view(), QStringLiteral("document.activeElement.id")).toString() == id;
        })) {
      return false;
    }
    typeText(view(), text);
    // Tests for containment because the field may already hold text. As innerHTML is escaped, a
    // text with "&" or "<" would not be found in this form.
    return waitUntil([&] { return pageField(id).contains(text); });
  }

  // Members are destroyed in reverse order, so the frame goes first, while the services it refers
  // to and the data root still exist. Keep `frame` last.
  TempDataRoot root;
  TestServices services;
  std::filesystem::path anna;
  std::filesystem::path piotr;
  std::unique_ptr<TFrmWypelnianie> frame;
};

}  // namespace

// Qt Test runs the private slots as separate test functions in the order they are declared.
// Q_OBJECT in a .cpp file is why the generated .moc is included at the end.
class FillingFrameTest : public QObject {
  Q_OBJECT

 private slots:
  void opensTheRememberedStudent();
  void typedTextIsSavedWhenLeavingTheStudent();
  void declinedQuestionLeavesTheDocument();
  void showingStudentsWithoutTypingWritesNothing();
  void closingOffersToStayAndTheSessionEndSaves();
  void sharedValueTypedForOneStudentReachesTheNext();
  void pageSpinnerShowsAnotherPageAndKeepsIt();
  void enterInAGradeFieldKeepsTheGrade();
  void lockingMakesTheCertificateReadOnly();
  void switchToTheSheetNeedsASheetTemplate();
  void switchToTheSheetWithoutTransfer();
  void switchToTheSheetWithTransferShowsTheChosenColumn();
  void subjectBindingOfTheSelectedStudentEndsOnItsGradePage();
  void sharedDataEditorFillsThisStudentThenAll();
  void firstPageOfAnA3CertificateShowsItsRightHalf();
  void unitWithoutClassesIsReportedOnlyWhenChosen();
  void anotherClassClearsTheLoadedStudentFromTheStatus();
  void erasingSharedDataEmptiesTheClassFields();
  void phraseIsPastedAtTheCaretAndSaved();
  void phraseInsertNeedsAnEditablePage();
  void screenshot();
  void firstScreenSaysWhereToStart();
};

void FillingFrameTest::opensTheRememberedStudent() {
  FillingFixture f;
  // The second student is used on purpose: a frame that ignored the hand-over and took the first
  // row would show Kowalska Anna.
  f.open("Nowak Piotr");
  QVERIFY(f.pageUp());

  QCOMPARE(f.frame->context().studentFile, f.piotr);
  QCOMPARE(f.child<QComboBox>("cbJednostka")->currentText(), QString::fromUtf8(kUnit));
  QCOMPARE(f.child<QComboBox>("cbKlasa")->currentText(), QString::fromUtf8(kKlasa));
  QCOMPARE(f.child<QSpinBox>("seStrona")->value(), 1);
  QCOMPARE(f.child<QSpinBox>("seStrona")->maximum(), 2);
  QVERIFY(f.child<QSpinBox>("seStrona")->isEnabled());
  QCOMPARE(f.child<QLabel>("lLiczbaStron")->text(), QStringLiteral("/ 2"));
  QCOMPARE(f.services.statusText, QStringLiteral("Aktualnie załadowany uczeń: Nowak Piotr"));
  // The trailing _1 is the page on show, so the document itself records both its template and its
  // current page.
  QCOMPARE(secondLine(f.piotr),
           std::string("<?xml-stylesheet type=\"text/xsl\" href=\"../../../szablony/"
                       "SP_1 świadectwo promocyjne_1.xsl\" ?>"));
  // The page is in the filling view's hands: the boy's gender input, and a click types.
  QCOMPARE(
      pageValue(f.view(), QStringLiteral("document.getElementById('jakaPlec').value")).toString(),
      QStringLiteral("M"));

  // Column 1 belongs to certificate mode and column 2 to sheet mode. Switching to the sheet swaps
  // which of the two is hidden.
  QVERIFY(!f.grid()->isColumnHidden(1));
  QVERIFY(f.grid()->isColumnHidden(2));
  for (int hidden : {4, 5, 6}) {
    QVERIFY(f.grid()->isColumnHidden(hidden));
  }
  auto* tabs = f.child<QTabWidget>("pcLewy");
  QCOMPARE(tabs->count(), 2);
  QCOMPARE(tabs->tabText(1), QStringLiteral("Ocenianie opisowe"));
  QVERIFY(f.child<QToolButton>("btnZapisz")->isEnabled());
  QVERIFY(f.child<QToolButton>("btnArkusz")->isEnabled());
  QVERIFY(!f.child<QToolButton>("btnUzupelnijOceny")->isEnabled());  // no gradebook student
  QVERIFY(!f.child<QToolButton>("btnUzupelnijNumery")->isVisible());

  // Ctrl+K shows the sheet template column as well.
  f.grid()->setFocus();
  QTest::keyClick(f.grid(), Qt::Key_K, Qt::ControlModifier);
  QVERIFY(!f.grid()->isColumnHidden(2));
  QVERIFY(f.services.scripted.messages.empty());
}

void FillingFrameTest::typedTextIsSavedWhenLeavingTheStudent() {
  FillingFixture f;
  f.open();
  QVERIFY(f.pageUp());
  QVERIFY(f.typeInto(QStringLiteral("dzienmiesiacurodzenia_1"), QStringLiteral("12 września")));
  QVERIFY(f.frame->modified());

  // The question is raised inside select(), so its answer has to be waiting already.
  f.services.scripted.answers = {Answer::Yes};
  f.select(QStringLiteral("Nowak Piotr"));
  QCOMPARE(askedQuestions(f.services.scripted),
           QStringList{QStringLiteral("Czy zapisać zmiany | Czy chcesz zapisać bieżące zmiany?")});
  // Read without waiting for the next page: the leaving student is saved before the selection
  // change returns.
  QCOMPARE(field(f.anna, "./uczen/dzien_miesiac_urodzenia"), std::string("12 września"));
  QVERIFY(f.pageUp());
  QCOMPARE(f.frame->context().studentFile, f.piotr);
  QVERIFY(!f.frame->modified());
  // Guards against the typed value being carried over into the document of the student opened
  // next.
  QCOMPARE(field(f.piotr, "./uczen/dzien_miesiac_urodzenia"), std::string());

  // The value is offered to the next student under the same field.
  clickElement(f.view(), QStringLiteral("dzienmiesiacurodzenia_1"));
  // The suggestion element may not exist yet. The empty object stands in for it, so the script
  // yields an undefined text instead of throwing, and the wait simply tries again.
  QVERIFY(waitUntil([&] {
    return pageValue(f.view(), QStringLiteral("(document.getElementById('cenzurkaPodpowiedzi') "
                                              "|| {}).textContent"))
               .toString() == QStringLiteral("12 września");
  }));
}

void FillingFrameTest::declinedQuestionLeavesTheDocument() {
  FillingFixture f;
  f.open();
  QVERIFY(f.pageUp());
  // Edits through the page's script instead of key events. execCommand raises an input event as
  // typing does, which a plain assignment to innerHTML would not.
  f.view().runPageScript(QStringLiteral(
      "DoDblClick('rokurodzenia_1'); document.execCommand('insertText', false, '2014')"));
  QVERIFY(waitUntil([&] { return f.pageField(QStringLiteral("rokurodzenia_1")) == "2014"; }));
  QVERIFY(f.frame->modified());

  f.services.scripted.answers = {Answer::No};
  f.select(QStringLiteral("Nowak Piotr"));
  QCOMPARE(f.services.scripted.questions.size(), 1U);
  QCOMPARE(field(f.anna, "./uczen/rok_urodzenia"), std::string());
  QVERIFY(f.pageUp());

  // Back to Anna: nothing changed, so nothing is asked.
  f.select(QStringLiteral("Kowalska Anna"));
  QVERIFY(f.pageUp());
  QCOMPARE(f.services.scripted.questions.size(), 1U);
  // The page is rendered again from the saved document, so the declined "2014" must be gone from
  // the screen as well as from the file.
  QCOMPARE(f.pageField(QStringLiteral("rokurodzenia_1")), QString());
}

void FillingFrameTest::showingStudentsWithoutTypingWritesNothing() {
  FillingFixture f;
  f.open();
  QVERIFY(f.pageUp());
  QVERIFY(f.typeInto(QStringLiteral("dzienmiesiacurodzenia_1"), QStringLiteral("3 maja")));
  f.services.scripted.answers = {Answer::Yes};
  f.select(QStringLiteral("Nowak Piotr"));
  QVERIFY(f.pageUp());
  // The order matters, because the checks below use positions: 0 and 1 are the documents, 2 is
  // recent.ini, 3 the class file and 4 the unit file.
  const std::vector<std::filesystem::path> files = {f.anna, f.piotr, recentIniPath(),
                                                    classCommonIniPath(kUnit, kKlasa),
                                                    unitCommonIniPath(kUnit)};
  // Taken only after Anna's change has been saved and Piotr's page has loaded, so the writes
  // belonging to that step are not counted.
  const auto before = stamps(files);
  QVERIFY(before[2].first != 0);  // recent.ini holds the typed value

  // Moving to another student and back: recent.ini takes the values of the page shown, the
  // documents and the common files stay as they were.
  f.select(QStringLiteral("Kowalska Anna"));
  QVERIFY(f.pageUp());
  f.select(QStringLiteral("Nowak Piotr"));
  QVERIFY(f.pageUp());
  const auto after = stamps(files);
  // Position 2 is left out because recent.ini may change when the student changes. The others must
  // keep both inode and time, so even a rewrite with the same content would fail.
  for (const std::size_t unchanged : {0U, 1U, 3U, 4U}) {
    QCOMPARE(after[unchanged], before[unchanged]);
  }

  // Showing the same student again writes nothing at all.
  const auto shown = stamps(files);
  // Destroys the old frame before open() builds another. The assignment in open() alone would
  // construct the new frame while the old one was still alive.
  f.frame.reset();
  f.open("Nowak Piotr");
  QVERIFY(f.pageUp());
  QVERIFY(f.services.scripted.messages.empty());
  QCOMPARE(stamps(files), shown);
}

void FillingFrameTest::closingOffersToStayAndTheSessionEndSaves() {
  FillingFixture f;
  f.open();
  QVERIFY(f.pageUp());
  QVERIFY(f.typeInto(QStringLiteral("rokurodzenia_1"), QStringLiteral("2014")));

  // Cancel means staying: queryClose() returns false, the change remains pending and nothing
  // reaches the file.
  f.services.scripted.answers = {Answer::Cancel};
  QVERIFY(!f.frame->queryClose());
  // The record has the text first and the title second, the reverse of the "title | text" strings
  // that askedQuestions gives.
  const RecordedQuestion question{"Czy chcesz zapisać bieżące zmiany?", "Czy zapisać zmiany",
                                  Icon::Question, Buttons::YesNoCancel};
  QVERIFY(f.services.scripted.questions == std::vector<RecordedQuestion>{question});
  QVERIFY(f.frame->modified());
  QCOMPARE(field(f.anna, "./uczen/rok_urodzenia"), std::string());

  f.services.scripted.answers = {Answer::Yes};
  // queryClose() only decides whether closing may go on. It saves here, but the frame stays alive
  // and the test keeps typing into it.
  QVERIFY(f.frame->queryClose());
  QCOMPARE(field(f.anna, "./uczen/rok_urodzenia"), std::string("2014"));

  // The session ends (or SIGTERM comes) with a changed page: saved without a question.
  QVERIFY(f.typeInto(QStringLiteral("dzienmiesiacurodzenia_1"), QStringLiteral("3 maja")));
  f.services.scripted.questions.clear();
  // No answer is scripted for this step, and the list of questions was just cleared, so any
  // question asked here would show up.
  f.frame->saveBeforeClosing();
  QVERIFY(f.services.scripted.questions.empty());
  QCOMPARE(field(f.anna, "./uczen/dzien_miesiac_urodzenia"), std::string("3 maja"));
  QVERIFY(!f.frame->modified());

  // "Nie" drops the change, and closing the view asks nothing more.
  QVERIFY(f.typeInto(QStringLiteral("rokurodzenia_1"), QStringLiteral("5")));
  f.services.scripted.answers = {Answer::No};
  QVERIFY(f.frame->queryClose());
  f.frame.reset();
  // The count was cleared before the session-end save: queryClose() adds one, and destroying the
  // frame must add none, which leaves 1.
  QCOMPARE(f.services.scripted.questions.size(), 1U);
  QCOMPARE(field(f.anna, "./uczen/rok_urodzenia"), std::string("2014"));
}

void FillingFrameTest::sharedValueTypedForOneStudentReachesTheNext() {
  FillingFixture f;
  f.open();
  QVERIFY(f.pageUp());
  QVERIFY(f.typeInto(QStringLiteral("nazwaplacowki_1"), QStringLiteral("Szkoła Podstawowa")));

  f.services.scripted.answers = {Answer::Yes};
  f.select(QStringLiteral("Nowak Piotr"));
  QVERIFY(f.pageUp());
  // Saving Anna also puts a field shared by the whole unit into the unit's common file, and
  // Piotr's page is then filled from there.
  QCOMPARE(readSharedValue(unitCommonIniPath(kUnit), "./jednostka/nazwa_placowki1"),
           std::string("Szkoła Podstawowa"));
  QVERIFY(waitUntil([&] {
    return f.pageField(QStringLiteral("nazwaplacowki_1")) == QStringLiteral("Szkoła Podstawowa");
  }));
  // The second student got it without being asked, and it is in his document.
  QCOMPARE(f.services.scripted.questions.size(), 1U);
  // Nobody typed or confirmed anything for Piotr, so the value must have been written to his
  // document while he was being shown.
  QCOMPARE(field(f.piotr, "./jednostka/nazwa_placowki1"), std::string("Szkoła Podstawowa"));
}

void FillingFrameTest::pageSpinnerShowsAnotherPageAndKeepsIt() {
  FillingFixture f;
  f.open();
  QVERIFY(f.pageUp());
  // The spin box reports the change at once, so the wait below is meaningful only because the
  // frame stops reporting the old page as shown.
  f.child<QSpinBox>("seStrona")->setValue(2);
  QVERIFY(f.pageUp());
  QCOMPARE(f.frame->pageNumber(), 2);
  // Turning the page is recorded in the document by its stylesheet line, here from _1.xsl to
  // _2.xsl, without a save question.
  QVERIFY(secondLine(f.anna).find("SP_1 świadectwo promocyjne_2.xsl") != std::string::npos);
  QVERIFY(
      pageValue(f.view(), QStringLiteral("document.getElementById('ocena_1') !== null")).toBool());

  f.select(QStringLiteral("Nowak Piotr"));
  QVERIFY(f.pageUp());
  QCOMPARE(f.frame->pageNumber(), 2);
  QVERIFY(secondLine(f.piotr).find("SP_1 świadectwo promocyjne_2.xsl") != std::string::npos);
}

void FillingFrameTest::enterInAGradeFieldKeepsTheGrade() {
  FillingFixture f;
  f.open();
  QVERIFY(f.pageUp());
  f.child<QSpinBox>("seStrona")->setValue(2);
  QVERIFY(f.pageUp());
  // Enter after a grade, then on to the next field.
  QVERIFY(f.typeInto(QStringLiteral("ocena_1"), QStringLiteral("dobry")));
  QTest::keyClick(pageInput(f.view()), Qt::Key_Return);
  // The break is first seen in the live field, so its absence later proves that it was removed and
  // not that the key was lost.
  QVERIFY(waitUntil([&] { return f.pageField(QStringLiteral("ocena_1")).contains("<br>"); }));
  // Enter inside a value starts one new line.
  QVERIFY(f.typeInto(QStringLiteral("ocena_2"), QStringLiteral("celujący")));
  // Having moved on, the grade shows as it will be stored.
  QCOMPARE(f.pageField(QStringLiteral("ocena_1")), QStringLiteral("dobry"));
  // This Enter is followed by more text, so unlike the trailing one in ocena_1 it has to survive,
  // and it is stored as "<BR>".
  QTest::keyClick(pageInput(f.view()), Qt::Key_Return);
  typeText(f.view(), QStringLiteral("uwaga"));
  QVERIFY(waitUntil([&] { return f.pageField(QStringLiteral("ocena_2")).contains("uwaga"); }));
  QVERIFY(f.typeInto(QStringLiteral("ocena_3"), QStringLiteral("bardzo dobry")));

  f.services.scripted.answers = {Answer::Yes};
  f.child<QToolButton>("btnZapisz")->click();
  QCOMPARE(field(f.anna, "./uczen/oceny/ocena1"), std::string("dobry"));
  QCOMPARE(field(f.anna, "./uczen/oceny/ocena2"), std::string("celujący<BR>uwaga"));
  TXMLParser document;
  QVERIFY(document.load(f.anna));
  // Worked out: dobry is 4 and bardzo dobry is 5, so (4 + 5) / 2 = 4.5. If celujący, a 6, were
  // counted despite its remark, the result would be 15 / 3 = 5.
  QCOMPARE(averageGrade(document), 4.5);  // dobry and bardzo dobry; the remark is no grade
}

void FillingFrameTest::lockingMakesTheCertificateReadOnly() {
  FillingFixture f;
  f.open();
  QVERIFY(f.pageUp());
  auto* gotowe = f.child<QToolButton>("btnGotowe");
  QCOMPARE(gotowe->text(), QStringLiteral("Świadectwo\n&gotowe"));

  f.services.scripted.answers = {Answer::Yes};
  gotowe->click();
  QCOMPARE(askedQuestions(f.services.scripted),
           QStringList{QStringLiteral(
               "Blokada edycji | Czy chcesz zablokować możliwość edycji świadectwa ucznia?")});
  // Locking loads the page again, and the read-only class checked below is found only on the new
  // page.
  QVERIFY(f.pageUp());
  TXMLParser document;
  QVERIFY(document.load(f.anna));
  QVERIFY(document.locked());
  QCOMPARE(gotowe->text(), QStringLiteral("&Odblokuj\nświadectwo"));
  QVERIFY(!f.child<QToolButton>("btnZapisz")->isEnabled());
  auto* model = qobject_cast<QStandardItemModel*>(f.grid()->model());
  // Row 0 is Anna and column 3 carries the lock as a check state, which must follow the document
  // without the grid being reloaded by the test.
  QCOMPARE(model->item(0, 3)->data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
  QCOMPARE(
      pageValue(f.view(), QStringLiteral("document.getElementById('imienazwisko_1').className"))
          .toString(),
      QStringLiteral("nieedytowalny"));

  // Nothing is saved from a locked certificate.
  f.view().runPageScript(
      QStringLiteral("document.getElementById('rokurodzenia_1').innerHTML = '1999'"));
  // The script wrote "1999" straight into the element, past the read-only class. An empty field in
  // the document therefore shows that saving itself is skipped, not merely that typing is blocked.
  f.select(QStringLiteral("Nowak Piotr"));
  QVERIFY(f.pageUp());
  QCOMPARE(field(f.anna, "./uczen/rok_urodzenia"), std::string());
  // The button follows the selected student: Piotr's certificate is not locked, so the caption
  // offers locking again.
  QCOMPARE(gotowe->text(), QStringLiteral("Świadectwo\n&gotowe"));
}

void FillingFrameTest::switchToTheSheetNeedsASheetTemplate() {
  FillingFixture f;
  f.open();
  QVERIFY(f.pageUp());
  // The fixture binds only certificate templates, so neither student has a sheet. The request must
  // end in a message and leave the mode unchanged.
  f.child<QToolButton>("btnArkusz")->click();
  QCOMPARE(shownMessages(f.services.scripted),
           QStringList{
               QStringLiteral("Brak wzoru arkusza. | Uczeń nie ma przypisanego wzoru arkusza.")});
  QVERIFY(!f.frame->context().sheetMode);
}

void FillingFrameTest::switchToTheSheetWithoutTransfer() {
  FillingFixture f;
  QVERIFY(assignSheetTemplate(f.anna, kSheet, f.services.scripted));
  f.open();
  QVERIFY(f.pageUp());

  bool asked = false;
  // Queued before the click, because the click does not return until the dialog is closed. For the
  // same reason `asked` can be checked right after it.
  onNextDialog<TFoKomunikatImpOceny>([](auto& dialog) { click(dialog, "btnNie"); }, &asked);
  f.child<QToolButton>("btnArkusz")->click();
  QVERIFY(asked);
  QVERIFY(f.frame->context().sheetMode);
  QVERIFY(f.pageUp());
  QVERIFY(secondLine(f.anna).find("SP_4 arkusz ocen_1.xsl") != std::string::npos);
  QCOMPARE(f.child<QToolButton>("btnArkusz")->text(), QStringLiteral("Świ&adectwo"));
  // The page count comes from the template in use: 2 for this certificate, 6 for the sheet.
  QCOMPARE(f.child<QLabel>("lLiczbaStron")->text(), QStringLiteral("/ 6"));
  QVERIFY(f.grid()->isColumnHidden(1));
  QVERIFY(!f.grid()->isColumnHidden(2));
  QVERIFY(f.child<QToolButton>("btnUzupelnijNumery")->isVisible());
  QVERIFY(!f.child<QToolButton>("btnPrzypiszPrzedmioty")->isVisible());

  // A student without a sheet template shows nothing in sheet mode.
  f.select(QStringLiteral("Nowak Piotr"));
  // pageUp() cannot be used, as no page will come. Both conditions are needed, since the view may
  // be blank for a moment while a page is still loading.
  QVERIFY(waitUntil([&] { return f.view().isBlank() && !f.frame->isLoading(); }));
  QCOMPARE(f.child<QLabel>("lLiczbaStron")->text(), QStringLiteral("/ 0"));
  QVERIFY(!f.child<QToolButton>("btnGotowe")->isEnabled());
}

void FillingFrameTest::switchToTheSheetWithTransferShowsTheChosenColumn() {
  FillingFixture f;
  QVERIFY(assignSheetTemplate(f.anna, kSheet, f.services.scripted));
  {
    // The grade is put into the file before the frame opens it, so the transfer has something to
    // carry over that was never typed on the page.
    TXMLParser document;
    QVERIFY(document.load(f.anna));
    document.writeField("./uczen/oceny/ocena_zachowanie", "wzorowe");
    QVERIFY(document.save(f.anna));
  }
  f.open();
  QVERIFY(f.pageUp());

  bool asked = false;
  QString question;
  onNextDialog<TFoKomunikatImpOceny>(
      [&](TFoKomunikatImpOceny& dialog) {
        question = dialog.question();
        click(dialog, "btnTak");
      },
      &asked);
  bool chosen = false;
  QString label;
  // Both handlers are queued up front because the single click below opens the two dialogs one
  // after the other. The locals captured by reference outlive them, as the click returns only when
  // both are closed.
  onNextDialog<TFoWyborSemRoku>(
      [&](TFoWyborSemRoku& dialog) {
        label = dialog.findChild<QLabel*>(QStringLiteral("lDrugi"))->text();
        // Column index 2 stands for the third column: it leads to sheet page 3 and to the field
        // group semestr3, both checked below.
        dialog.chooseColumn(2);
        click(dialog, "btnZatwierdz");
      },
      &chosen);
  f.child<QToolButton>("btnArkusz")->click();
  QVERIFY(asked && chosen);
  QCOMPARE(question, QStringLiteral("Czy przepisać dane i oceny ze świadectwa na arkusz?"));
  QCOMPARE(label, QStringLiteral("do której przypisać oceny ucznia:"));
  QVERIFY(f.pageUp());
  QVERIFY(f.frame->context().sheetMode);
  QCOMPARE(f.frame->pageNumber(), 3);
  QCOMPARE(f.child<QSpinBox>("seStrona")->value(), 3);
  QCOMPARE(field(f.anna, "./uczen/arkusz_ocen/semestr3/ocena_zachowanie"), std::string("wzorowe"));
}

void FillingFrameTest::subjectBindingOfTheSelectedStudentEndsOnItsGradePage() {
  FillingFixture f;
  {
    TXMLParser document;
    QVERIFY(document.load(f.piotr));
    document.writeField("./uczen/oceny/ocena1", "dobry");
    QVERIFY(document.save(f.piotr));
  }
  f.open("Nowak Piotr");
  QVERIFY(f.pageUp());
  QCOMPARE(f.frame->pageNumber(), 1);

  // Answers the question that comes before the binding dialog. The dialog itself is handled by the
  // queued callback.
  f.services.scripted.answers = {Answer::Yes};
  bool shown = false;
  // Only Nowak Piotr has a grade, so the grid shows whose certificate is bound.
  QString grade;
  onNextDialog<TFoPowiazaniePrzedmiotow>(
      [&](TFoPowiazaniePrzedmiotow& dialog) {
        const auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("przedmioty"));
        // The row count is tested first, because an empty grid has no item to read. Any count
        // other than 1 leaves `grade` empty and fails the comparison below.
        grade = grid->rowCount() == 1 ? grid->item(0, 2)->text() : QString();
        // Even a dismissed dialog ends on page 2, the one with the grades, though the test started
        // on page 1.
        dialog.reject();
      },
      &shown);
  f.child<QAction>("actPrzedmiotyUcznia")->trigger();
  QVERIFY(shown);
  QCOMPARE(grade, QStringLiteral("dobry"));
  QVERIFY(f.pageUp());
  QCOMPARE(f.frame->pageNumber(), 2);
  QCOMPARE(f.child<QSpinBox>("seStrona")->value(), 2);
}

void FillingFrameTest::sharedDataEditorFillsThisStudentThenAll() {
  FillingFixture f;
  f.open();
  QVERIFY(f.pageUp());
  // Finds the row by its label and not by position, so the order of rows in the editor does not
  // matter. The button to press is a parameter, since one applies the value to the student shown
  // and the other to the whole class.
  auto setClassValue = [](TFoEdycjaDanychWspolnych& dialog, const char* value, const char* button) {
    QTableWidget& grid = dialog.grid();
    for (int row = 0; row < grid.rowCount(); ++row) {
      if (grid.item(row, 0)->text() == QStringLiteral("Klasa, do której uczęszczał")) {
        grid.item(row, 1)->setText(QString::fromUtf8(value));
      }
    }
    click(dialog, button);
  };

  bool edited = false;
  onNextDialog<TFoEdycjaDanychWspolnych>(
      [&](auto& dialog) { setClassValue(dialog, "IV a", "btnZatwierdz"); }, &edited);
  f.child<QToolButton>("btnKlasa")->click();
  QVERIFY(edited);
  QVERIFY(waitUntil([&] {
    return f.pageField(QStringLiteral("uczeszczaldoklasy_1")) == QStringLiteral("IV a");
  }));
  QCOMPARE(field(f.anna, "./klasa/uczeszczal_do_klasy"), std::string("IV a"));
  // Piotr keeps the value his document started with, which shows that btnZatwierdz reaches only
  // the student on screen.
  QCOMPARE(field(f.piotr, "./klasa/uczeszczal_do_klasy"), std::string("czwartej"));
  QVERIFY(!f.frame->modified());

  // Reset, or the true left by the first round would satisfy the check even if the second dialog
  // never opened.
  edited = false;
  onNextDialog<TFoEdycjaDanychWspolnych>(
      [&](auto& dialog) { setClassValue(dialog, "piątej", "btnZatwierdzIZastosuj"); }, &edited);
  f.child<QToolButton>("btnKlasa")->click();
  QVERIFY(edited);
  QVERIFY(f.pageUp());
  QCOMPARE(field(f.anna, "./klasa/uczeszczal_do_klasy"), std::string("piątej"));
  QCOMPARE(field(f.piotr, "./klasa/uczeszczal_do_klasy"), std::string("piątej"));
  QCOMPARE(f.pageField(QStringLiteral("uczeszczaldoklasy_1")), QStringLiteral("piątej"));
  // Counts over both rounds: one wait notice in total, although the editor was confirmed twice.
  QCOMPARE(f.services.scripted.wait.shown.size(), 1U);
  QVERIFY(f.services.scripted.messages.empty());
}

void FillingFrameTest::firstPageOfAnA3CertificateShowsItsRightHalf() {
  FillingFixture f;
  // Replaces the template bound by the fixture. It must happen before open(), so that the frame
  // loads the document with the new one.
  QVERIFY(assignCertificateTemplate(f.anna, "SP/3 świadectwo ukończenia A3", f.services.scripted));
  f.open();
  QVERIFY(f.pageUp());
  QVERIFY(
      waitUntil([&] { return pageValue(f.view(), QStringLiteral("window.scrollX")).toInt() > 0; }));

  f.child<QSpinBox>("seStrona")->setValue(2);
  QVERIFY(f.pageUp());
  // A wait for 0 would pass at once, since 0 is also the position before any scrolling. The fixed
  // pause gives an unwanted late scroll time to appear.
  QTest::qWait(300);
  QCOMPARE(pageValue(f.view(), QStringLiteral("window.scrollX")).toInt(), 0);
}

void FillingFrameTest::unitWithoutClassesIsReportedOnlyWhenChosen() {
  FillingFixture f;
  f.root.makeUnit("Gimnazjum nr 2");
  if (!writeHandOver({"Gimnazjum nr 2", "", ""})) {
    QFAIL("cannot write the hand-over");
  }
  // Built directly because open() fixes the unit and class, while here the hand-over must name a
  // unit that has no class or student.
  f.frame = std::make_unique<TFrmWypelnianie>(f.services);
  QCOMPARE(f.child<QComboBox>("cbJednostka")->currentText(), QStringLiteral("Gimnazjum nr 2"));
  // Starting on an empty unit is silent. The message belongs to the user choosing such a unit.
  QVERIFY(f.services.scripted.messages.empty());
  QCOMPARE(f.grid()->model()->rowCount(), 0);

  auto* units = f.child<QComboBox>("cbJednostka");
  // The detour through a unit with classes is needed: selecting the entry that is already current
  // sends no change signal.
  units->setCurrentIndex(units->findText(QString::fromUtf8(kUnit)));
  QCOMPARE(f.grid()->model()->rowCount(), 2);
  units->setCurrentIndex(units->findText(QStringLiteral("Gimnazjum nr 2")));
  QCOMPARE(shownMessages(f.services.scripted),
           QStringList{QStringLiteral(
               "Brak klas w jednostce. | W wybranej jednostce nie przypisano żadnych klas. Aby "
               "przypisać jednostce klasy należy przełączyć się na zakładkę \"klasy\".")});
  QCOMPARE(f.grid()->model()->rowCount(), 0);
}

void FillingFrameTest::anotherClassClearsTheLoadedStudentFromTheStatus() {
  FillingFixture f;
  f.root.makeStudent(kUnit, "4b", "Zając Ewa");
  f.open();
  QVERIFY(f.pageUp());
  QCOMPARE(f.services.statusText, QStringLiteral("Aktualnie załadowany uczeń: Kowalska Anna"));
  // The checks below follow without a wait, so the context and the status line must be updated
  // within the class change itself.
  f.child<QComboBox>("cbKlasa")->setCurrentText(QStringLiteral("4b"));
  QCOMPARE(f.frame->context().klasa, std::string("4b"));
  QCOMPARE(f.services.statusText, QString());
}

void FillingFrameTest::erasingSharedDataEmptiesTheClassFields() {
  FillingFixture f;
  // Written before open(), so the first page load already brings the shared value onto the page
  // and into Anna's document.
  QVERIFY(writeSharedValue(classCommonIniPath(kUnit, kKlasa), "./klasa/uczeszczal_do_klasy",
                           "czwartej"));
  f.open();
  QVERIFY(f.pageUp());
  QCOMPARE(f.pageField(QStringLiteral("uczeszczaldoklasy_1")), QStringLiteral("czwartej"));
  QCOMPARE(field(f.anna, "./klasa/uczeszczal_do_klasy"), std::string("czwartej"));

  f.services.scripted.answers = {Answer::Yes};
  f.child<QToolButton>("btnWymazDane")->click();
  QCOMPARE(askedQuestions(f.services.scripted),
           QStringList{QStringLiteral(
               "Wymaż wspólne dane | Czy chcesz wymazać wszystkie wspólne dane klasy?")});
  QVERIFY(f.pageUp());
  QCOMPARE(readSharedValues(classCommonIniPath(kUnit, kKlasa)).size(), 0U);
  QCOMPARE(field(f.anna, "./klasa/uczeszczal_do_klasy"), std::string());
  // Piotr was never shown here, so erasing must go through all documents of the class and not just
  // the loaded one.
  QCOMPARE(field(f.piotr, "./klasa/uczeszczal_do_klasy"), std::string());
  QCOMPARE(f.pageField(QStringLiteral("uczeszczaldoklasy_1")), QString());
}

namespace {

// Focuses the phrase in the panel of the phrase tab and reports whether it can be inserted.
bool focusPhrase(FillingFixture& f, const QString& text) {
  // The phrase tab is brought to the front first. The search is recursive because phrases may sit
  // below group items in the tree.
  f.child<QTabWidget>("pcLewy")->setCurrentIndex(1);
  auto* panel = f.frame->findChild<PhrasePanel*>();
  const QList<QTreeWidgetItem*> found =
      panel->tree().findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  if (found.isEmpty()) {
    return false;
  }
  panel->tree().setCurrentItem(found.front());
  // False means either that the phrase is not in the tree or that inserting is disabled for the
  // page shown.
  return f.child<QPushButton>("btnZastosuj")->isEnabled();
}

}  // namespace

void FillingFrameTest::phraseIsPastedAtTheCaretAndSaved() {
  FillingFixture f;
  QVERIFY(assignCertificateTemplate(f.anna, kDescriptive, f.services.scripted));
  QVERIFY(addPhrase("polonistyczna", "Uczeń chętnie czyta i opowiada.", "pierwsze", "2"));
  f.open();
  QVERIFY(f.pageUp());
  f.child<QSpinBox>("seStrona")->setValue(2);
  QVERIFY(f.pageUp());
  const QString opis = QStringLiteral("jezykpolskiopisowe_1");
  QVERIFY(f.typeInto(opis, QStringLiteral("Ania")));
  typeText(f.view(), QStringLiteral(" "));
  // The editor shows a trailing space as "&nbsp;". Waiting for it makes sure the last key has
  // arrived before the focus leaves the page.
  QVERIFY(waitUntil([&] { return f.pageField(opis) == QStringLiteral("Ania&nbsp;"); }));

  // The button takes the focus from the page, as a mouse click on it does.
  QVERIFY(focusPhrase(f, QStringLiteral("Uczeń chętnie czyta i opowiada.")));
  // With this box checked the leading "Uczeń" is dropped and the next word gets a capital: "Uczeń
  // chętnie czyta i opowiada." is pasted as "Chętnie czyta i opowiada."
  f.child<QCheckBox>("cbUsunUczen")->setChecked(true);
  auto* zastosuj = f.child<QPushButton>("btnZastosuj");
  zastosuj->setFocus();
  QVERIFY(!f.view().hasFocus());
  QTest::mouseClick(zastosuj, Qt::LeftButton);
  // The frame has to hand the focus back to the page, so that the phrase lands at the earlier
  // caret and typing can continue.
  QVERIFY(f.view().hasFocus());
  QVERIFY(waitUntil([&] { return f.pageField(opis).contains(QStringLiteral("opowiada.")); }));
  QVERIFY(f.frame->modified());

  f.services.scripted.answers = {Answer::Yes};
  // Leaving the student saves the result. The space after "Ania" is stored as a plain one, while
  // the one after the single letter "i" becomes non-breaking.
  f.select(QStringLiteral("Nowak Piotr"));
  QCOMPARE(f.services.scripted.questions.size(), 1U);
  // The phrase follows what was typed, with the non-breaking space after the short word.
  QCOMPARE(field(f.anna, "./uczen/oceny/jezyk_polski_opisowe"),
           std::string("Ania Chętnie czyta i\u00a0opowiada."));
  QVERIFY(f.services.scripted.messages.empty());
}

void FillingFrameTest::phraseInsertNeedsAnEditablePage() {
  FillingFixture f;
  {
    TXMLParser document;
    QVERIFY(document.load(f.anna));
    // Locked directly in the file before the frame opens it, so the first page shown is already
    // read-only.
    document.setLocked(true);
    QVERIFY(document.save(f.anna));
  }
  f.root.makeStudent(kUnit, kKlasa, "Zając Ola");  // no template: no page
  QVERIFY(addPhrase("zachowanie", "Jest koleżeński.", "wszystkie", "2"));
  f.open();
  QVERIFY(f.pageUp());
  QVERIFY(!focusPhrase(f, QStringLiteral("Jest koleżeński.")));
  // Adding a new phrase does not depend on the page, so its button stays enabled even beside a
  // locked certificate.
  QVERIFY(f.child<QPushButton>("btnNowy")->isEnabled());

  f.select(QStringLiteral("Nowak Piotr"));
  QVERIFY(f.pageUp());
  // The same phrase can be inserted here, which proves that it is in the tree and that the
  // refusals before and after come from the page.
  QVERIFY(focusPhrase(f, QStringLiteral("Jest koleżeński.")));

  f.select(QStringLiteral("Zając Ola"));
  QVERIFY(waitUntil([&] { return f.view().isBlank() && !f.frame->isLoading(); }));
  QVERIFY(!focusPhrase(f, QStringLiteral("Jest koleżeński.")));
}

void FillingFrameTest::screenshot() {
  FillingFixture f;
  // The shared values are written before the frame opens, so the page is filled in by itself and
  // only the personal fields need typing.
  QVERIFY(writeSharedValue(unitCommonIniPath(kUnit), "./jednostka/nazwa_placowki1",
                           "Szkoła Podstawowa nr 5"));
  QVERIFY(writeSharedValue(unitCommonIniPath(kUnit), "./jednostka/nazwa_placowki2",
                           "im. Marii Konopnickiej"));
  QVERIFY(writeSharedValue(unitCommonIniPath(kUnit), "./jednostka/miejscowosc", "Wrocławiu"));
  QVERIFY(writeSharedValue(unitCommonIniPath(kUnit), "./jednostka/rok_szkolny1", "2023"));
  QVERIFY(writeSharedValue(unitCommonIniPath(kUnit), "./jednostka/rok_szkolny2", "2024"));
  QVERIFY(writeSharedValue(classCommonIniPath(kUnit, kKlasa), "./klasa/uczeszczal_do_klasy",
                           "czwartej"));
  QVERIFY(
      writeSharedValue(classCommonIniPath(kUnit, kKlasa), "./klasa/promowany_do_klasy", "piątej"));
  for (const char* name : {"Wiśniewska Zofia", "Zieliński Jakub", "Żak Łucja"}) {
    QVERIFY(assignCertificateTemplate(f.root.makeStudent(kUnit, kKlasa, name), kCertificate,
                                      f.services.scripted));
  }
  f.open();
  QVERIFY(f.pageUp());
  QVERIFY(f.typeInto(QStringLiteral("dzienmiesiacurodzenia_1"), QStringLiteral("12 września")));
  QVERIFY(f.typeInto(QStringLiteral("rokurodzenia_1"), QStringLiteral("2014")));
  QVERIFY(f.typeInto(QStringLiteral("miejscowoscurodzenia_1"), QStringLiteral("Opolu")));
  f.view().runPageScript(QStringLiteral("OdznaczWszystkie(true)"));
  f.frame->resize(1024, 768);
  // The resize and the page script take effect asynchronously and give no signal to wait for, so a
  // fixed pause lets the page repaint before the picture is taken.
  QTest::qWait(1500);
  const QImage image = test::screenshot(*f.frame, QStringLiteral("filling_view.png"));
  // A frame whose minimum size exceeded 1024 by 768 would refuse the resize, and the image would
  // come out larger.
  QCOMPARE(image.size(), QSize(1024, 768));
}

void FillingFrameTest::firstScreenSaysWhereToStart() {
  TempDataRoot root;
  TestServices services;
  // Built on a data root without any unit, which the fixture cannot offer. It is declared last so
  // that it is destroyed before the services and the root.
  TFrmWypelnianie frame(services);
  auto* hint = frame.findChild<QLabel*>(QStringLiteral("lPierwszeKroki"));
  QVERIFY(hint != nullptr);
  frame.resize(1024, 768);
  frame.show();
  // isVisible() is true only when the parents are shown too, so this check has to come after
  // show().
  QVERIFY(hint->isVisible());
  QVERIFY2(hint->text().contains(QStringLiteral("F2 (Jednostki)")), qPrintable(hint->text()));
  QVERIFY(!test::screenshot(frame, QStringLiteral("filling_first_steps.png")).isNull());

  root.makeClass(kUnit, kKlasa);
  // The data was changed on disk without the frame's knowledge, so it must be told to read again.
  // The hint then moves on a step: no unit points to F2, a class without students points to F4.
  frame.reloadFromDisk();
  QVERIFY(hint->isVisible());
  QVERIFY2(hint->text().contains(QStringLiteral("uczniów (F4)")), qPrintable(hint->text()));

  root.makeStudent(kUnit, kKlasa, "Kowalska Anna");
  frame.reloadFromDisk();
  // One student is enough to remove the hint, even without a template.
  QVERIFY(hint->isHidden());
  QVERIFY(services.scripted.messages.empty());
}

}  // namespace cenzurka::test

CENZURKA_WEB_TEST_MAIN(cenzurka::test::FillingFrameTest)
#include "filling_frame_test.moc"
