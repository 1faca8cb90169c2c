/*
 * Exercises the template designer on a live web page, from side lists and editors down to the
 * saved page file, its rendering and its PDF. Actions go through the frame's widgets or straight
 * to the page, and the page reports back asynchronously, so the tests poll with waitUntil() before
 * they compare. No test touches the page before pageShown() is true. Results are checked in up to
 * three places: the editors, the live page and the bytes on disk. Questions are answered from a
 * scripted queue filled beforehand.
 */
#include "templates/ui/designer_frame.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>
#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/ui/html_view.h"
#include "store/atomic_file.h"
#include "store/encoding.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/settings.h"
#include "support/run_process.h"
#include "support/temp_data_root.h"
#include "templates/page_format.h"
#include "templates/page_renderer.h"
#include "templates/ui/add_template_dialog.h"
#include "templates/wzory_functions.h"
#include "ui/test_services.h"
#include "ui/web_test_support.h"

namespace cenzurka::test {

namespace {

// Searches all levels of the tree for the exact text. Gives null when there is none and the first
// hit when there are several.
QTreeWidgetItem* itemNamed(QTreeWidget& tree, const QString& name) {
  const QList<QTreeWidgetItem*> found = tree.findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
  return found.isEmpty() ? nullptr : found.first();
}

double mmOf(HtmlView& view, const QString& id, const QString& property) {
  // Reads the inline style of the live page: "51mm" gives 51. An empty or unreadable length gives
  // 0, so 0 may also mean that the property is not set.
  return pageValue(view, QStringLiteral("document.getElementById('%1').style.%2").arg(id, property))
      .toString()
      .remove("mm")
      .toDouble();
}

std::string fileBytes(const std::filesystem::path& file) {
  std::string bytes;
  // A marker stands in for the content of an unreadable file, so that it cannot pass for an empty
  // one in a comparison.
  return readWholeFile(file, bytes) ? bytes : std::string("(brak pliku)");
}

// A word of a PDF page with its left and right edges in millimetres (pdftotext -bbox).
struct PdfWord {
  std::string text;
  double leftMm = 0;
  double rightMm = 0;
  double topMm = 0;
};

std::vector<PdfWord> pdfWords(const std::filesystem::path& pdf) {
  // The "-" sends the result to standard output. A run that prints nothing gives an empty list,
  // which the caller notices as a missing word.
  const ProcessResult result = runProcess("/usr/bin/pdftotext", {"-bbox", utf8(pdf), "-"});
  std::vector<PdfWord> words;
  // Groups 1 to 4 are xMin, yMin, xMax and the word itself; yMax is matched but not kept.
  const std::regex word(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re");
  // A PDF point is 1/72 inch and an inch 25.4 mm, so a millimetre is about 2.835 points and an
  // edge at 396.85 points lies at 140 mm.
  constexpr double kPointsPerMm = 72 / 25.4;
  for (auto it = std::sregex_iterator(result.out.begin(), result.out.end(), word);
       it != std::sregex_iterator(); ++it) {
    const std::smatch& match = *it;
    // The members are text, left, right, top, so group 3 has to come before group 2.
    words.push_back({match[4], std::stod(match[1]) / kPointsPerMm,
                     std::stod(match[3]) / kPointsPerMm, std::stod(match[2]) / kPointsPerMm});
  }
  return words;
}

// Adds the first item of the fixed-field list ("pole tekstowe"); gives the new field's id.
QString addTextField(TFrmProjektowanie& frame) {
  // addFieldFromList() takes no argument: the open side tab and the current item say what to add,
  // so both are set first.
  frame.sideTabs().setCurrentWidget(frame.fixedFieldList().parentWidget());
  frame.fixedFieldList().setCurrentItem(itemNamed(frame.fixedFieldList(), "pole tekstowe"));
  frame.addFieldFromList();
  return frame.currentField();
}

// Frames whose tests never print.
void noPreview(const std::filesystem::path&, PdfPaper, QWidget*) {
  // Fails the running test if a print is started by accident. QFAIL returns from this function
  // only, so the code that called the preview still goes on.
  QFAIL("no test print expected");
}

}  // namespace

class DesignerFrameTest : public QObject {
  Q_OBJECT

 private slots:
  void fieldAddedMovedStyledSharedAndSavedIntoThePage();
  void storedChoiceBackgroundArrangementAndSheetFields();
  void templateRemovedAfterTheQuestion();
  void addTemplateButtonShowsTheNewTemplate();
  void testPrintWidensTextFieldsOnPaperOnly();
  void closingQuestionKeepsSavesOrDropsTheChanges();
};

void DesignerFrameTest::fieldAddedMovedStyledSharedAndSavedIntoThePage() {
  TempDataRoot root;
  TestServices services;
  TFrmProjektowanie frame(services, noPreview);
  frame.resize(1280, 900);
  frame.show();
  frame.chooseTemplate("Szkoła podstawowa", "SP/1 świadectwo promocyjne", 1);
  // The page loads asynchronously, hence the long limit of 20 seconds. Until it is shown there is
  // no document to add fields to.
  QVERIFY(waitUntil([&] { return frame.pageShown(); }, 20000));
  // The slash of the template name becomes an underscore, and the page number is added at the end.
  QCOMPARE(frame.pagePath().filename().string(), std::string("SP_1 świadectwo promocyjne_1.xsl"));
  HtmlView& view = frame.htmlView();

  // The pupil's name from the data-field list; page 1 already has imienazwisko_1.
  frame.sideTabs().setCurrentWidget(frame.dataFieldList().parentWidget());
  QTreeWidgetItem* item =
      itemNamed(frame.dataFieldList(), QStringLiteral("Imię i nazwisko ucznia"));
  QVERIFY(item);
  frame.dataFieldList().setCurrentItem(item);
  frame.addFieldFromList();
  QCOMPARE(frame.currentField(), QStringLiteral("imienazwisko_2"));
  // The start position of a new field. The numbers below build on it: left 50, then 51 after the
  // key, then 71 after the drag; top 10, then 40.
  QCOMPARE(frame.leftEditor().value(), 50.0);
  QCOMPARE(frame.topEditor().value(), 10.0);

  // One millimetre to the right with the arrow key; the editors follow.
  view.focusPage();
  // The key goes to the page's input widget, which therefore needs the focus first. The new
  // position comes back from the page later, so the editor is polled.
  QTest::keyClick(pageInput(view), Qt::Key_Right);
  QVERIFY(waitUntil([&] { return frame.leftEditor().value() == 51.0; }));

  // Dragged 20 mm right and 30 mm down.
  const double pxPerMm = 96 / 25.4;
  // A CSS inch has 96 pixels, so 20 mm is 75.6 pixels, rounded to 76, and 30 mm is 113.4, rounded
  // to 113.
  const QPoint start = elementCentre(view, "imienazwisko_2");
  const QPoint end = start + QPoint(qRound(20 * pxPerMm), qRound(30 * pxPerMm));
  QTest::mousePress(pageInput(view), Qt::LeftButton, Qt::NoModifier, start);
  QTest::mouseMove(pageInput(view), start + QPoint(4, 4));
  QTest::mouseMove(pageInput(view), end);
  QTest::mouseRelease(pageInput(view), Qt::LeftButton, Qt::NoModifier, end);
  // Whole pixels cannot hit whole millimetres: 76 pixels are 20.11 mm and 113 are 29.90 mm, so the
  // field lands near 71.11 and 39.90. The tolerance of 0.3 mm covers this.
  QVERIFY(waitUntil([&] { return qAbs(frame.topEditor().value() - 40) < 0.3; }));
  QVERIFY(qAbs(frame.leftEditor().value() - 71) < 0.3);
  QVERIFY(frame.modified());
  // The exact lengths are taken from the page here, so the saved file can be compared without any
  // tolerance later.
  const double left = mmOf(view, "imienazwisko_2", "left");
  const double top = mmOf(view, "imienazwisko_2", "top");

  frame.fontSizeEditor().setValue(14.5);
  frame.commonButtons().button(1)->click();
  // Waiting for this attribute, the last change made, also gives the font size set before it time
  // to arrive.
  QVERIFY(waitUntil([&] {
    return pageValue(view, "document.getElementById('imienazwisko_2').getAttribute('wspolne')")
               .toString() == "klasa";
  }));
  QCOMPARE(pageValue(view, "document.getElementById('imienazwisko_2').style.fontSize").toString(),
           QStringLiteral("14.5pt"));

  services.scripted.answers.push_back(Answer::Yes);
  QVERIFY(frame.saveWithQuestion());
  QCOMPARE(askedQuestions(services.scripted),
           QStringList{"Czy zapisać zmiany | Czy chcesz zapisać bieżące zmiany?"});
  QVERIFY(!frame.modified());

  TemplatePage page;
  // The file is parsed afresh, so the checks below see what was written and not what the frame
  // remembers.
  QVERIFY(readTemplatePage(frame.pagePath(), page));
  const PageField* saved = nullptr;
  for (const PageField& field : page.fields) {
    if (field.id == "imienazwisko_2") {
      // Points into page.fields, so the page has to stay alive and unchanged while `saved` is in
      // use.
      saved = &field;
    }
  }
  QVERIFY(saved);
  QCOMPARE(saved->source, std::string("xml"));
  QCOMPARE(saved->wartosc, std::string("./uczen/imie_nazwisko"));
  QCOMPARE(saved->wspolne, std::string("klasa"));
  QCOMPARE(saved->style.fontSize, std::string("14.5pt"));
  QCOMPARE(saved->style.leftMm(), left);
  QCOMPARE(saved->style.topMm(), top);
  // The stored clip has to fit the stored box; otherwise part of the moved field would be cut off.
  QCOMPARE(saved->style.clip, saved->style.clipOfBox());
  QCOMPARE(saved->content, std::string("./uczen/imie_nazwisko"));
  QCOMPARE(fieldOpeningLine(*saved).substr(0, 5), std::string("<DIV "));

  // The saved page renders with the field where it was put.
  PageRenderer renderer;
  RenderedPage rendered;
  // Only the designer's sample student file is passed, not the page: the renderer has to find the
  // page just saved by itself and fill in that student, Jan Kowalski.
  QVERIFY(renderer.render(
      root.path() / "projektowanie" / "projektowanie" / "projektowanie" / "projektowanie.xml",
      rendered));
  xmlNode* shown = rendered.dom.elementById("imienazwisko_2");
  QVERIFY(shown);
  QCOMPARE(TFileFunctions::LiczbaZDlugosci(HtmlDocument::styleProperty(shown, "top")), top);
  QCOMPARE(HtmlDocument::innerHtml(shown).find("Jan Kowalski") != std::string::npos, true);
  QVERIFY(services.scripted.messages.empty());
}

void DesignerFrameTest::storedChoiceBackgroundArrangementAndSheetFields() {
  TempDataRoot root;
  TestServices services;
  // Written before the frame is built, and chooseTemplate() is never called, so the page shown
  // below can only come from these settings.
  QVERIFY(writeSettingText("OstatnioEdytowanyWzor", "rodzajJednostki", "Szkoła podstawowa"));
  QVERIFY(writeSettingText("OstatnioEdytowanyWzor", "nazwaWzoru", "SP/4 arkusz ocen"));
  QVERIFY(writeSettingText("OstatnioEdytowanyWzor", "strona", "3"));
  TFrmProjektowanie frame(services, noPreview);
  frame.resize(1280, 900);
  frame.show();
  QVERIFY(waitUntil([&] { return frame.pageShown(); }, 20000));
  QCOMPARE(frame.pagePath().filename().string(), std::string("SP_4 arkusz ocen_3.xsl"));
  HtmlView& view = frame.htmlView();

  // Sheet fields come only on request.
  QVERIFY(!itemNamed(frame.dataFieldList(), "arkusze ocen"));
  frame.loadSheetFields();
  QVERIFY(itemNamed(frame.dataFieldList(), "arkusze ocen"));

  // Arrangement button 1 aligns the left edges of the selection.
  const QString ids = pageValue(view, "pola().slice(0, 2).map(e => e.id).join()").toString();
  const QStringList two = ids.split(',');
  QCOMPARE(two.size(), 2);
  // The first call starts a new selection; the second passes 'true' to add to it, so that both
  // fields are selected when the button is clicked.
  view.runPageScript(QStringLiteral("ZaznaczObiekt('%1','false','false'); "
                                    "ZaznaczObiekt('%2','true','false')")
                         .arg(two[0], two[1]));
  // Worked out before the click: with fields at 30 and 55 mm, both have to end at 30.
  const double leftmost = std::min(mmOf(view, two[0], "left"), mmOf(view, two[1], "left"));
  frame.arrangeButtons().button(0)->click();
  QVERIFY(waitUntil([&] {
    return mmOf(view, two[0], "left") == leftmost && mmOf(view, two[1], "left") == leftmost;
  }));

  // A background shown, hidden, shown again and saved into the BODY line.
  const std::filesystem::path picture = root.path() / "pictures" / "orzel.gif";
  // A lambda, so that each poll asks the page again; a value read once would never change.
  const auto background = [&] {
    return pageValue(view, "document.body.getAttribute('background')").toString();
  };
  frame.loadBackground(picture);
  QCOMPARE(frame.backgroundButton().text(), QStringLiteral("Usuń tło"));
  QVERIFY(frame.backgroundVisible().isVisible() && frame.backgroundVisible().isChecked());
  QVERIFY(waitUntil([&] { return background().endsWith("orzel.gif"); }));
  QCOMPARE(services.statusText, "Nazwa pliku tła: " + qs(utf8(picture)));
  // Hiding clears the attribute on the page but does not forget the picture, as the save below
  // shows.
  frame.backgroundVisible().setChecked(false);
  QVERIFY(waitUntil([&] { return background().isEmpty(); }));

  services.scripted.answers.push_back(Answer::Yes);
  QVERIFY(frame.saveWithQuestion());
  // Saving switches the hidden background on again, so the BODY line is written with the picture
  // and the page matches the file.
  QVERIFY(frame.backgroundVisible().isChecked());
  std::string bytes;
  QVERIFY(readWholeFile(frame.pagePath(), bytes));
  // Page files are in code page 1250, so the UTF-8 path has to be converted before it is looked
  // for in the raw bytes.
  QVERIFY(bytes.find("<BODY background=\"" + utf8ToCp1250(utf8(picture)) + "\" >") !=
          std::string::npos);

  frame.removeBackground();
  QCOMPARE(frame.backgroundButton().text(), QStringLiteral("Załaduj tło"));
  QVERIFY(!frame.backgroundVisible().isVisible());
  QVERIFY(waitUntil([&] { return background().isEmpty(); }));
  QVERIFY(services.scripted.messages.empty());
}

void DesignerFrameTest::templateRemovedAfterTheQuestion() {
  TempDataRoot root;
  TestServices services;
  TFrmProjektowanie frame(services, noPreview);
  frame.resize(1280, 900);
  frame.show();
  frame.chooseTemplate("Szkoła podstawowa", "SP/1-w świadectwo promocyjne", 2);
  QVERIFY(waitUntil([&] { return frame.pageShown(); }, 20000));
  // A copy of the path: after the removal the frame shows another template and pagePath() names
  // another file.
  const std::filesystem::path page = frame.pagePath();
  QCOMPARE(page.filename().string(), std::string("SP_1-w świadectwo promocyjne_2.xsl"));

  services.scripted.answers.push_back(Answer::No);
  frame.removeTemplate();
  QVERIFY(std::filesystem::exists(page));
  QCOMPARE(frame.templateName(), std::string("SP/1-w świadectwo promocyjne"));

  services.scripted.answers.push_back(Answer::Yes);
  frame.removeTemplate();
  QVERIFY(!std::filesystem::exists(page));
  // Beyond the page file, the template itself has to be gone from the list of templates. The frame
  // then falls back to SP/1 and loads its page.
  QVERIFY(!TWzoryFunctions::IstniejeWzor("SP/1-w świadectwo promocyjne"));
  QCOMPARE(frame.templateName(), std::string("SP/1 świadectwo promocyjne"));
  QVERIFY(waitUntil([&] { return frame.pageShown(); }, 20000));
  QCOMPARE(
      askedQuestions(services.scripted),
      (QStringList{"Potwierdź usunięcie | Czy na pewno usunąć zaznaczony szablon świadectwa?",
                   "Potwierdź usunięcie | Czy na pewno usunąć zaznaczony szablon świadectwa?"}));
}

void DesignerFrameTest::addTemplateButtonShowsTheNewTemplate() {
  TempDataRoot root;
  TestServices services;
  TFrmProjektowanie frame(services, noPreview);
  frame.show();
  QVERIFY(waitUntil([&] { return frame.pageShown(); }, 20000));

  bool filled = false;
  // Scheduled before the click, because the click blocks while the dialog is open. The timer fires
  // in the dialog's event loop and fills it in from there.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<TFoDodajWzor*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      return;
    }
    // The designer's input watch is paused: the wheel scrolls the dialog's description.
    QPlainTextEdit& opis = dialog->descriptionEditor();
    // A hundred lines, so that there is something to scroll and a wheel event that does get
    // through moves the bar away from 0.
    opis.setPlainText(QStringLiteral("wiersz\n").repeated(100));
    QWidget* viewport = opis.viewport();
    // A wheel notch is 120 units, so -240 means two notches down.
    QWheelEvent wheel(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, -240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    if (opis.verticalScrollBar()->value() == 0) {
      return;
    }
    dialog->nameEditor().setText(QStringLiteral("T/1 świadectwo technikum"));
    dialog->schoolTypeBox().setCurrentText(QStringLiteral("Technikum"));
    dialog->pageCountBox().setCurrentText(QStringLiteral("3"));
    // Set before the confirmation, which closes the dialog. It stays false when the dialog was not
    // found or did not scroll, and the check after the click then fails.
    filled = true;
    dialog->confirmButton().click();
  });
  frame.addTemplateButton().click();
  QVERIFY(filled);

  QCOMPARE(frame.schoolType(), QStringLiteral("Technikum"));
  QCOMPARE(frame.templateName(), std::string("T/1 świadectwo technikum"));
  QVERIFY(waitUntil([&] { return frame.pageShown(); }, 20000));
  QCOMPARE(frame.pagePath().filename(), fsPath("T_1 świadectwo technikum_1.xsl"));
  QCOMPARE(TWzoryFunctions::LiczbaStronWzoru("T/1 świadectwo technikum"), 3);
  // The new template is also stored as the last one edited, in the setting that a later designer
  // starts from.
  QCOMPARE(readSettingText("OstatnioEdytowanyWzor", "nazwaWzoru"),
           std::string("T/1 świadectwo technikum"));
  QVERIFY(frame.printButton().isEnabled());
  QVERIFY(services.scripted.messages.empty());
}

void DesignerFrameTest::testPrintWidensTextFieldsOnPaperOnly() {
  TempDataRoot root;
  TestServices services;
  // Filled in later: the frame needs the preview callback in its constructor, before there is a
  // view or a field id. The lambda captures by reference and so sees the final values when the
  // print calls it.
  HtmlView* shownView = nullptr;
  QString id;
  int previews = 0;
  // What the preview sees: the page widened and without its background, and the PDF.
  QStringList seenBoxes;
  QString seenBackground = QStringLiteral("(nie sprawdzono)");
  std::vector<PdfWord> printed;
  const auto preview = [&](const std::filesystem::path& pdf, PdfPaper paper, QWidget*) {
    ++previews;
    QVERIFY(!paper.a3);
    // Measured inside the callback, the only moment at which the widened page can be seen; it is
    // put back before the click returns.
    seenBoxes = {
        QString::number(mmOf(*shownView, id, "left")),
        QString::number(mmOf(*shownView, id, "width")),
        pageValue(*shownView, QStringLiteral("document.getElementById('%1').style.clip").arg(id))
            .toString()};
    seenBackground = pageValue(*shownView, "document.body.getAttribute('background')").toString();
    printed = pdfWords(pdf);
  };
  TFrmProjektowanie frame(services, preview);
  frame.resize(1024, 768);
  frame.show();
  frame.chooseTemplate("Szkoła podstawowa", "SP/1 świadectwo promocyjne", 1);
  QVERIFY(waitUntil([&] { return frame.pageShown(); }, 20000));
  HtmlView& view = frame.htmlView();
  shownView = &view;

  // A right-aligned 40 mm text field at 100 mm, so its right edge is at 140 mm.
  id = addTextField(frame);
  QVERIFY(!id.isEmpty());
  frame.leftEditor().setValue(100);
  frame.topEditor().setValue(98);
  frame.widthEditor().setValue(40);
  frame.heightEditor().setValue(7);
  frame.alignButtons().button(3)->click();
  // The text is set directly in the page, as a word that can be found in the PDF afterwards.
  view.runPageScript(
      QStringLiteral("document.getElementById('%1').textContent = 'Podpis'").arg(id));
  QVERIFY(waitUntil([&] { return mmOf(view, id, "width") == 40; }));
  QVERIFY(waitUntil([&] {
    return pageValue(view, QStringLiteral("document.getElementById('%1').style.textAlign").arg(id))
               .toString() == "right";
  }));
  QTest::qWait(300);  // the page repaints the field's new place
  QVERIFY(!screenshot(frame, "designer.png").isNull());
  // Loaded so that the print has a background to leave out; without one, the empty attribute seen
  // by the preview would prove nothing.
  frame.loadBackground(root.path() / "pictures" / "orzel.gif");
  const QString clip =
      pageValue(view, QStringLiteral("document.getElementById('%1').style.clip").arg(id))
          .toString();
  const std::string pageBefore = fileBytes(frame.pagePath());

  frame.printButton().click();
  QCOMPARE(previews, 1);
  // The box grows by 4 mm to the left: left 100 - 4 = 96, width 40 + 4 = 44. The right edge stays
  // at 96 + 44 = 140, so right-aligned text does not move. The clip follows the new width.
  QCOMPARE(seenBoxes, (QStringList{"96", "44", "rect(0mm, 44mm, 7mm, 0mm)"}));
  QCOMPARE(seenBackground, QString());
  const auto word = std::find_if(printed.begin(), printed.end(),
                                 [](const PdfWord& w) { return w.text == "Podpis"; });
  QVERIFY(word != printed.end());
  // On paper the word has to end at the field's right edge, 100 + 40 = 140 mm. The next check
  // keeps its top within the field's height, 98 to 105 mm, with half a millimetre to spare above.
  QVERIFY2(qAbs(word->rightMm - 140) < 0.5, qPrintable(QString::number(word->rightMm)));
  QVERIFY2(word->topMm > 97.5 && word->topMm < 105, qPrintable(QString::number(word->topMm)));

  // Afterwards the page is as it was, on screen and on disk.
  QCOMPARE(mmOf(view, id, "left"), 100.0);
  QCOMPARE(mmOf(view, id, "width"), 40.0);
  QCOMPARE(pageValue(view, QStringLiteral("document.getElementById('%1').style.clip").arg(id))
               .toString(),
           clip);
  // The widening is for paper only: not one byte of the page file may change.
  QCOMPARE(fileBytes(frame.pagePath()), pageBefore);
  QVERIFY(!frame.backgroundVisible().isChecked());
  QVERIFY(services.scripted.messages.empty());
}

void DesignerFrameTest::closingQuestionKeepsSavesOrDropsTheChanges() {
  TempDataRoot root;
  TestServices services;
  TFrmProjektowanie frame(services, noPreview);
  frame.show();
  frame.chooseTemplate("Szkoła podstawowa", "SP/1 świadectwo promocyjne", 2);
  QVERIFY(waitUntil([&] { return frame.pageShown(); }, 20000));
  // One frame goes through all three answers, so the order matters. Cancel leaves the changes
  // unsaved, No lets the closing go ahead without writing, and Yes comes last because it alone
  // changes the file.
  const struct {
    Answer answer;
    bool closes;
    bool saved;
  } cases[] = {
      {Answer::Cancel, false, false},
      {Answer::No, true, false},
      {Answer::Yes, true, true},
  };
  for (const auto& c : cases) {
    // Each round adds a field of its own, so there is a new change to ask about and an id that
    // tells this round's save from the others.
    const QString id = addTextField(frame);
    QVERIFY(frame.modified());
    const std::string before = fileBytes(frame.pagePath());
    // Emptied in each round, so that the count of one and index 0 refer to the question just
    // asked.
    services.scripted.questions.clear();
    services.scripted.answers.push_back(c.answer);
    QCOMPARE(frame.queryClose(), c.closes);
    QCOMPARE(services.scripted.questions.size(), std::size_t{1});
    QCOMPARE(services.scripted.questions[0].buttons, Buttons::YesNoCancel);
    QCOMPARE(services.scripted.questions[0].text,
             std::string("Czy chcesz zapisać bieżące zmiany?"));
    // Anuluj: the program stays open with the changes on the page, still to be saved.
    QCOMPARE(frame.modified(), !c.closes);
    // Whatever the answer, the field stays on the live page; after No it is merely no longer
    // counted as a change to be saved.
    QVERIFY(pageValue(frame.htmlView(),
                      QStringLiteral("document.getElementById('%1') !== null").arg(id))
                .toBool());
    const std::string after = fileBytes(frame.pagePath());
    QCOMPARE(after.find("id=\"" + id.toStdString() + "\"") != std::string::npos, c.saved);
    if (!c.saved) {
      QCOMPARE(after, before);
    }
    // What the main window does next when the closing goes ahead writes nothing more.
    if (c.closes) {
      // After No this has to respect the refusal and must not write the dropped field; after Yes
      // it must not change what was just saved.
      frame.saveBeforeClosing();
      QCOMPARE(fileBytes(frame.pagePath()), after);
    }
  }
  QVERIFY(services.scripted.messages.empty());
}

}  // namespace cenzurka::test

CENZURKA_WEB_TEST_MAIN(cenzurka::test::DesignerFrameTest)
#include "designer_frame_test.moc"
