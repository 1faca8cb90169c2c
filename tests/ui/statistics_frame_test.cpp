/*
 * Drives the statistics frame as a user would: a report is picked, the boxes on its parameter page
 * are filled, and DoDruku either warns or opens the preview. StatisticsFixture builds the school
 * on disk before the frame, and its helpers look for controls on the current page only, so
 * selectReport has to come before selectUnit and selectClass. The preview is modal and holds
 * DoDruku until it closes, so the tests that reach it set a timer beforehand, which inspects and
 * closes it from inside.
 */
#include "statistics/ui/statistics_frame.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

#include "statistics/ui/report_preview_dialog.h"
#include "store/paths.h"
#include "store/settings.h"
#include "support/statistics_school.h"
#include "support/temp_data_root.h"
#include "ui/test_services.h"

namespace cenzurka::test {

namespace {

// Passes the length along, because a string_view need not end in a zero byte.
QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Keeps the order of the box and its empty entries, so the expected lists must contain both.
QStringList items(const QComboBox* box) {
  QStringList texts;
  for (int i = 0; i < box->count(); ++i)
    texts << box->itemText(i);
  return texts;
}

struct StatisticsFixture {
  StatisticsFixture() {
    makeStatisticsSchool(root);
    root.makeUnit("Pusta szkoła");
    // The owner's data and both units are on disk before the frame is built below, so the frame
    // finds them when it opens.
    QVERIFY(writeOwner({"Szkoła Podstawowa nr 1", "Toruń"}).isOk());
    frame = std::make_unique<TFrmZestawienia>(services);
    frame->resize(1024, 768);
  }

  // The controls of the page now shown.
  template <typename T>
  T* shown(const char* name) const {
    // Several pages have controls of the same object name, such as lblUwaga and cbJednostka.
    // Searching the whole frame could return one from a hidden page.
    auto* stack = frame->findChild<QStackedWidget*>(QStringLiteral("pcParametry"));
    return stack->currentWidget()->findChild<T*>(QString::fromLatin1(name));
  }
  void selectUnit(std::string_view unit) const {
    auto* box = shown<QComboBox>("cbJednostka");
    // A unit that is not in the box gives index -1, which clears the selection.
    box->setCurrentIndex(box->findText(qs(unit)));
  }
  void selectClass(const char* klasa) const {
    auto* box = shown<QComboBox>("cbKlasa");
    box->setCurrentIndex(box->findText(QString::fromUtf8(klasa)));
  }

  // Members are destroyed in reverse order: the frame goes first, while the services it was given
  // and the data root still exist.
  TempDataRoot root;
  TestServices services;
  std::unique_ptr<TFrmZestawienia> frame;
};

}  // namespace

class StatisticsFrameTest : public QObject {
  Q_OBJECT

 private slots:
  void treeAndPagesCarryTheirCaptions();
  void boxesFollowTheUnitAndClass();
  void missingParametersAreWarnedAbout();
  void reportRunsIntoThePreviewWithItsChart();
  void missingLayoutIsToldAndThePreviewStillOpens();
};

void StatisticsFrameTest::treeAndPagesCarryTheirCaptions() {
  StatisticsFixture f;
  auto* tree = f.frame->findChild<QTreeWidget*>(QStringLiteral("tlRaporty"));
  QStringList captions;
  // Flattens the two levels of the tree into one list, with two spaces before each report, so that
  // a single comparison checks both order and nesting.
  for (int g = 0; g < tree->topLevelItemCount(); ++g) {
    captions << tree->topLevelItem(g)->text(0);
    for (int i = 0; i < tree->topLevelItem(g)->childCount(); ++i)
      captions << QStringLiteral("  ") + tree->topLevelItem(g)->child(i)->text(0);
  }
  QCOMPARE(captions, (QStringList{"Świadectwa", "  Wykaz świadectw", "Klasy", "  Ranking klas",
                                  "  Zestawienie średnich w klasie", "Uczniowie",
                                  "  Ranking uczniów", "Ocenianie opisowe", "  Oceny ucznia"}));
  QVERIFY(!f.frame->selectedReport());
  // What each report must bring up: the title of its page and the note at lblUwaga. The last note
  // differs from the other four.
  const struct {
    ReportKind kind;
    const char* page;
    const char* note;
  } pages[] = {
      {ReportKind::ZestawienieSwiadectw, "Zestawienie Świadectw",
       "* zestawienie uwzględnia tylko świadectwa gotowe"},
      {ReportKind::RankingKlas, "Klasy", "* zestawienie uwzględnia tylko świadectwa gotowe"},
      {ReportKind::SrednieWKlasie, "Średnie w klasie",
       "* zestawienie uwzględnia tylko świadectwa gotowe"},
      {ReportKind::RankingUczniow, "Ranking uczniów",
       "* zestawienie uwzględnia tylko świadectwa gotowe"},
      {ReportKind::OcenyUcznia, "Oceny opisowe ucznia",
       "* wydruk możliwy tylko dla uczniów ze świadectwem opisowym"},
  };
  auto* stack = f.frame->findChild<QStackedWidget*>(QStringLiteral("pcParametry"));
  for (const auto& p : pages) {
    f.frame->selectReport(p.kind);
    QCOMPARE(f.frame->selectedReport(), std::optional<ReportKind>(p.kind));
    QCOMPARE(qobject_cast<QGroupBox*>(stack->currentWidget())->title(), QString::fromUtf8(p.page));
    QCOMPARE(f.shown<QLabel>("lblUwaga")->text(), QString::fromUtf8(p.note));
  }
  // The loop ended on OcenyUcznia, so these two boxes are looked for on that page. Another last
  // entry in the table would break the lookup.
  QVERIFY(f.shown<QCheckBox>("chkOcenaZReligii")->isChecked());
  QVERIFY(!f.shown<QCheckBox>("chkWydrukProsty")->isChecked());
  QCOMPARE(f.frame->findChild<QDateEdit*>(QStringLiteral("edData"))->date(), QDate::currentDate());
  QCOMPARE(f.frame->findChild<QDateEdit*>(QStringLiteral("edData"))->displayFormat(),
           QStringLiteral("yyyy-MM-dd"));
}

void StatisticsFrameTest::boxesFollowTheUnitAndClass() {
  StatisticsFixture f;
  f.frame->selectReport(ReportKind::RankingKlas);
  f.selectUnit(kStatisticsUnit);
  // The empty level is offered too, and it comes last.
  QCOMPARE(items(f.shown<QComboBox>("cbPoziom")), (QStringList{"1", "2", "3", ""}));

  f.frame->selectReport(ReportKind::OcenyUcznia);
  // The unit is chosen again because the page has changed and this one has its own cbJednostka.
  f.selectUnit(kStatisticsUnit);
  // No class was picked here: choosing the unit has already settled on 1a and filled the list of
  // pupils.
  QCOMPARE(f.shown<QComboBox>("cbKlasa")->currentText(), QStringLiteral("1a"));
  QCOMPARE(items(f.shown<QComboBox>("cbUczen")), QStringList{QStringLiteral("Hoża Zofia")});
  f.selectClass("1b");
  QVERIFY(items(f.shown<QComboBox>("cbUczen")).isEmpty());

  // Both boxes are turned away from their starting state, checked and unchecked, so the parameters
  // cannot match by default values.
  f.shown<QCheckBox>("chkOcenaZReligii")->setChecked(false);
  f.shown<QCheckBox>("chkWydrukProsty")->setChecked(true);
  const ReportParameters p = f.frame->parameters(ReportKind::OcenyUcznia);
  QCOMPARE(qs(p.jednostka), qs(kStatisticsUnit));
  QCOMPARE(qs(p.klasa), QStringLiteral("1b"));
  QVERIFY(!p.ocenaZReligii);
  QVERIFY(p.wydrukProsty);
}

void StatisticsFrameTest::missingParametersAreWarnedAbout() {
  StatisticsFixture f;
  f.frame->DoDruku();  // nothing selected: nothing happens
  QVERIFY(f.services.scripted.messages.empty());

  f.frame->selectReport(ReportKind::RankingUczniow);
  // The fixture makes this unit without classes, so the class is the first thing found lacking.
  f.selectUnit("Pusta szkoła");
  // Goes through the action, which shows that it is connected to the same check as DoDruku.
  f.frame->findChild<QAction*>(QStringLiteral("ActDoDruku"))->trigger();
  QCOMPARE(f.services.scripted.messages,
           (std::vector<RecordedMessage>{{"Przed wykonaniem zestawienia należy wybrać klasę. ",
                                          "Brak klasy.", Icon::Warning}}));

  f.services.scripted.messages.clear();
  f.frame->selectReport(ReportKind::OcenyUcznia);
  f.selectUnit(kStatisticsUnit);
  // Class 1b has an empty pupil box, so the class check passes and the pupil is now what is
  // lacking.
  f.selectClass("1b");
  f.frame->DoDruku();
  QCOMPARE(f.services.scripted.messages,
           (std::vector<RecordedMessage>{{"Przed wykonaniem zestawienia należy wybrać ucznia. ",
                                          "Brak ucznia.", Icon::Warning}}));
}

void StatisticsFrameTest::reportRunsIntoThePreviewWithItsChart() {
  StatisticsFixture f;
  f.frame->selectReport(ReportKind::RankingUczniow);
  f.selectUnit(kStatisticsUnit);
  f.selectClass("1a");
  QVERIFY(!screenshot(*f.frame, QStringLiteral("statistics_frame.png")).isNull());

  QTemporaryDir folder;
  // These starting values fail the checks at the end if the preview does not come up.
  int pages = -1;
  bool exported = false;
  QImage shot;
  // The preview is modal: it is looked at and closed from the event loop it runs.
  QTimer::singleShot(0, [&] {
    // Preparing the report may run the event loop before the preview exists, so it is looked for
    // every 50 ms. The cast gives null for any other modal window, and the poll goes on.
    QTimer* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
      auto* preview = qobject_cast<ReportPreviewDialog*>(QApplication::activeModalWidget());
      if (preview == nullptr)
        return;
      // Stopped before the wait below, which runs the event loop and would otherwise let this
      // timer fire again inside its own handler.
      poll->stop();
      poll->deleteLater();
      pages = preview->pageCount();
      const std::filesystem::path xlsx =
          fsPath(folder.filePath(QStringLiteral("r.xlsx")).toStdString());
      exported = preview->exportXlsx(xlsx).isOk() && std::filesystem::file_size(xlsx) > 0;
      preview->resize(1024, 768);
      QTest::qWait(2000);  // pages are drawn in the background
      shot = screenshot(*preview, QStringLiteral("statistics_preview.png"));
      // Ends the dialog's event loop; until then the call to DoDruku does not return.
      preview->reject();
    });
    poll->start(50);
  });
  f.frame->DoDruku();
  QCOMPARE(pages, 1);
  QVERIFY(exported);
  QVERIFY(!shot.isNull());
  // The description tests for an empty list itself, because messages[0] may be read only when
  // there is one.
  QVERIFY2(
      f.services.scripted.messages.empty(),
      f.services.scripted.messages.empty() ? "" : f.services.scripted.messages[0].text.c_str());
  QCOMPARE(f.services.scripted.wait.shown.size(), std::size_t{1});
  QCOMPARE(qs(f.services.scripted.wait.shown[0].message),
           QStringLiteral("Trwa przygotowywanie wydruku..."));
}

void StatisticsFrameTest::missingLayoutIsToldAndThePreviewStillOpens() {
  StatisticsFixture f;
  // Removed after the frame was built and before the report runs, so the gap is met while the
  // report is being prepared.
  std::filesystem::remove(f.root.path() / "wydruki" / "ZestawienieSwiadectw.xsl");
  f.frame->selectReport(ReportKind::ZestawienieSwiadectw);
  f.selectUnit(kStatisticsUnit);
  f.selectClass("1a");
  int pages = -1;
  QTimer::singleShot(0, [&] {
    QTimer* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
      auto* preview = qobject_cast<ReportPreviewDialog*>(QApplication::activeModalWidget());
      if (preview == nullptr)
        return;
      poll->stop();
      poll->deleteLater();
      pages = preview->pageCount();
      preview->reject();
    });
    poll->start(50);
  });
  f.frame->DoDruku();
  // The warning does not stop the report: a preview with one page still comes up.
  QCOMPARE(pages, 1);
  QCOMPARE(
      f.services.scripted.messages,
      (std::vector<RecordedMessage>{{"Brak pliku wydruku. Należy ponownie zainstalować program.",
                                     "Brak pliku wydruku.", Icon::Warning}}));
}

}  // namespace cenzurka::test

QTEST_MAIN(cenzurka::test::StatisticsFrameTest)
#include "statistics_frame_test.moc"
