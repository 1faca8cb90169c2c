/*
 * Checks the window that keeps the user waiting during long work, through QtWaitWindow, which
 * opens, updates and closes a TFoWaiting. The kind, from 0 to 6, decides which parts appear,
 * whether the window stays on top and whether the hourglass is set. Calls to step, reset or change
 * the message act on the open window, and after CloseWaitWindow() window() is null again. The
 * override cursor belongs to the whole application, so each test must leave it as it was.
 */
#include "app/ui/wait_window.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "app/ui/qt_wait_window.h"

namespace cenzurka {

namespace {

// Finds hidden parts as well as shown ones. A missing name stops the run with that name in the
// message, instead of handing a null pointer to the caller.
template <typename T>
T* part(const QWidget& window, const char* name) {
  T* child = window.findChild<T*>(QString::fromLatin1(name));
  if (child == nullptr) {
    qFatal("the wait window has no %s", name);
  }
  return child;
}

// isVisibleTo() also takes the parents in between into account, so a bar inside a hidden panel
// counts as not shown.
bool shown(const QWidget& window, const char* name) {
  return part<QWidget>(window, name)->isVisibleTo(&window);
}

bool busyCursor() {
  return QApplication::overrideCursor() != nullptr &&
         QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

}  // namespace

class WaitWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this after each test function and each data row. Override cursors are stacked, so
  // one set without being restored is caught here.
  void cleanup() { QCOMPARE(QApplication::overrideCursor(), nullptr); }

  void kindsArrangeTheWindow_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("progressPanel");
    QTest::addColumn<bool>("secondBar");
    QTest::addColumn<bool>("printer");
    QTest::addColumn<bool>("cancelButton");
    QTest::addColumn<bool>("onTop");
    QTest::addColumn<bool>("hourglass");
    // One row for each kind. The hourglass is missing exactly where there is a cancel button, in
    // kinds 5 and 6.
    QTest::newRow("0 printing") << 0 << false << false << true << false << false << true;
    QTest::newRow("1 one bar") << 1 << true << false << false << false << false << true;
    QTest::newRow("2 two bars") << 2 << true << true << false << false << false << true;
    QTest::newRow("3 data") << 3 << false << false << false << false << false << true;
    QTest::newRow("4 on top") << 4 << false << false << false << false << true << true;
    QTest::newRow("5 cancellable") << 5 << false << false << false << true << false << false;
    QTest::newRow("6 cancellable") << 6 << false << false << false << true << false << false;
  }

  void kindsArrangeTheWindow() {
    QFETCH(int, kind);
    QtWaitWindow wait;
    wait.ShowWaitWindow("Trwa import danych...", kind, 10, 20);
    const TFoWaiting* window = wait.window();
    QVERIFY(window != nullptr);
    QVERIFY(window->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), window);  // no command starts meanwhile
    QCOMPARE(part<QLabel>(*window, "lProszeCzekac")->text(),
             QStringLiteral("Trwa import danych..."));
    // QTEST compares the value with the column of that name in the current data row.
    QTEST(shown(*window, "PanProgres"), "progressPanel");
    QTEST(shown(*window, "imgDrukarka"), "printer");
    // Exactly one of the two pictures is shown: the printer for kind 0, the data picture for the
    // others.
    QCOMPARE(shown(*window, "imgDane"), !shown(*window, "imgDrukarka"));
    QTEST(shown(*window, "btnStop"), "cancelButton");
    QTEST(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint), "onTop");
    QTEST(busyCursor(), "hourglass");
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
    QCOMPARE(part<QPushButton>(*window, "btnStop")->text(), QStringLiteral("Anuluj"));

    QFETCH(bool, progressPanel);
    if (progressPanel) {
      QCOMPARE(part<QLabel>(*window, "lDane")->text(), QStringLiteral("Dane:"));
      QVERIFY(shown(*window, "lDane"));
      // The two numbers passed on opening are the maxima: 10 goes to pb_dane and 20 to pb_postep.
      QCOMPARE(part<QProgressBar>(*window, "pb_dane")->maximum(), 10);
      QCOMPARE(part<QProgressBar>(*window, "pb_dane")->value(), 0);
      QFETCH(bool, secondBar);
      QCOMPARE(shown(*window, "lPostep"), secondBar);
      QCOMPARE(shown(*window, "pb_postep"), secondBar);
      QCOMPARE(part<QLabel>(*window, "lPostep")->text(), QStringLiteral("Postęp:"));
      if (secondBar) {
        QCOMPARE(part<QProgressBar>(*window, "pb_postep")->maximum(), 20);
      }
    }

    wait.CloseWaitWindow();
    QCOMPARE(wait.window(), nullptr);
  }

  void windowIsCentredOnTheScreen() {
    QtWaitWindow wait;
    wait.ShowWaitWindow("Proszę czekać", 3, 0, 0);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The window's frame may be a few pixels wider than its client area.
    const QRect frame = wait.window()->geometry();
    QVERIFY(qAbs(frame.center().x() - screen.center().x()) <= 3);
    QVERIFY(qAbs(frame.center().y() - screen.center().y()) <= 3);
    wait.CloseWaitWindow();
  }

  void cancelSetsTheFlagAndTheHourglass() {
    QtWaitWindow wait;
    wait.ShowWaitWindow("Drukowanie", 5, 0, 0);
    QVERIFY(!wait.WaitCancelled());
    // Kind 5 opens with the normal cursor, so the hourglass found after the click comes from the
    // click itself.
    QVERIFY(!busyCursor());
    QTest::mouseClick(part<QPushButton>(*wait.window(), "btnStop"), Qt::LeftButton);
    // The click is reported through this flag, which the caller has to ask for.
    QVERIFY(wait.WaitCancelled());
    QVERIFY(busyCursor());
    wait.CloseWaitWindow();
    QVERIFY(QApplication::overrideCursor() == nullptr);

    // A new window starts without the old cancellation.
    wait.ShowWaitWindow("Drukowanie", 6, 0, 0);
    QVERIFY(!wait.WaitCancelled());
    wait.CloseWaitWindow();
  }

  void cancellablePresetsTheFlag() {
    QtWaitWindow wait;
    wait.ShowWaitWindowCancellable(true, "Pobieranie", 5, 0, 0);
    QVERIFY(wait.WaitCancelled());
    // Shown again without closing in between: the flag takes the value passed now, and the earlier
    // true does not linger.
    wait.ShowWaitWindowCancellable(false, "Pobieranie", 5, 0, 0);
    QVERIFY(!wait.WaitCancelled());
    wait.CloseWaitWindow();
  }

  void progressStepsAndResets() {
    QtWaitWindow wait;
    wait.ShowWaitWindow("Import", 2, 3, 5);
    auto* dane = part<QProgressBar>(*wait.window(), "pb_dane");
    auto* postep = part<QProgressBar>(*wait.window(), "pb_postep");
    wait.StepWaitProgress();
    wait.StepWaitProgress();
    // Steps move only pb_dane; pb_postep stays at 0.
    QCOMPARE(dane->value(), 2);
    QCOMPARE(postep->value(), 0);
    // Two more steps would make 4, but the maximum is 3.
    wait.StepWaitProgress();
    wait.StepWaitProgress();
    QCOMPARE(dane->value(), 3);  // never past the maximum

    wait.SetWaitMaxima(10, 7);
    QCOMPARE(dane->maximum(), 10);
    QCOMPARE(postep->maximum(), 7);
    // New maxima keep the value reached, so the bar that was full at 3 of 3 goes on to 4 of 10
    // with the next step.
    QCOMPARE(dane->value(), 3);
    wait.StepWaitProgress();
    QCOMPARE(dane->value(), 4);

    wait.ResetWaitProgress();
    QCOMPARE(dane->value(), 0);
    wait.SetWaitMessage("Klasa 2a");
    QCOMPARE(part<QLabel>(*wait.window(), "lProszeCzekac")->text(), QStringLiteral("Klasa 2a"));
    wait.CloseWaitWindow();
  }

  void atMostOneWindowAndCloseWithoutOne() {
    QtWaitWindow wait;
    // Without a window these calls must do nothing, so callers need not check whether one is open.
    wait.CloseWaitWindow();
    wait.StepWaitProgress();
    wait.SetWaitMessage("nic");
    wait.RepaintWaitWindow();
    QCOMPARE(wait.window(), nullptr);

    wait.ShowWaitWindow("Pierwsze", 0, 0, 0);
    wait.ShowWaitWindow("Drugie", 1, 4, 0);
    // The top-level list includes hidden widgets, so a first window that was merely hidden, and
    // not destroyed, would be counted too.
    const auto windows = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(windows.begin(), windows.end(),
                           [](const QWidget* w) { return qobject_cast<const TFoWaiting*>(w); }),
             1);
    QCOMPARE(part<QLabel>(*wait.window(), "lProszeCzekac")->text(), QStringLiteral("Drugie"));
    wait.CloseWaitWindow();
    // Closing twice must also be harmless to the cursor, which cleanup() checks.
    wait.CloseWaitWindow();
    QCOMPARE(wait.window(), nullptr);
  }

  void escapeDoesNotCloseTheWindow() {
    QtWaitWindow wait;
    wait.ShowWaitWindow("Drukowanie", 0, 0, 0);
    // Kind 0 has no cancel button, and Escape, which closes an ordinary QDialog, must not become a
    // way to dismiss the window.
    QTest::keyClick(wait.window(), Qt::Key_Escape);
    QVERIFY(wait.window()->isVisible());
    wait.CloseWaitWindow();
  }
};

}  // namespace cenzurka

QTEST_MAIN(cenzurka::WaitWindowTest)
#include "wait_window_test.moc"
