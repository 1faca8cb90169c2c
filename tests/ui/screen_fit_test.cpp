/*
 * Checks that windows are cut down to the available screen area, first as plain arithmetic, then
 * on bare widgets and finally on the real print preview. The last two use the screen the test runs
 * on, so their limits are read from it and not written down.
 */
#include "store/ui/screen_fit.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "printing/ui/pdf_preview_dialog.h"
#include "store/paths.h"
#include "support/scripted_rozmowa.h"

namespace cenzurka {

class ScreenFitTest : public QObject {
  Q_OBJECT

 private slots:
  void sizesAreClampedToTheAvailableArea() {
    struct Case {
      QSize wanted;
      QRect available;
      QMargins frame;
      QSize fitted;
    };
    // The assumed frame takes 16 pixels of width and 40 of height: 768 - 40 = 728 and 1024 - 16 =
    // 1008. The position of the area does not matter, and a size that fits is kept. For a 10 x 10
    // area the difference is negative, and the result stops at 1 x 1.
    const Case cases[] = {
        {{900, 1000}, {0, 0, 1366, 768}, kAssumedWindowFrame, {900, 728}},
        {{900, 1000}, {0, 0, 1440, 900}, kAssumedWindowFrame, {900, 860}},
        {{900, 1000}, {0, 0, 1024, 768}, {}, {900, 768}},
        {{1200, 500}, {1920, 40, 1024, 700}, kAssumedWindowFrame, {1008, 500}},
        {{640, 420}, {0, 0, 1920, 1080}, kAssumedWindowFrame, {640, 420}},
        {{640, 420}, {0, 0, 10, 10}, kAssumedWindowFrame, {1, 1}},
    };
    for (const Case& c : cases)
      QCOMPARE(sizeWithinScreen(c.wanted, c.available, c.frame), c.fitted);
  }

  void aMinimumLargerThanTheScreenIsLowered() {
    QWidget window;
    const QRect available = window.screen()->availableGeometry();
    // Qt does not let a widget become smaller than its minimum size, so the minimum has to come
    // down before the resize can fit.
    window.setMinimumSize(available.size() * 2);
    resizeWithinScreen(window, available.size() * 3);
    QVERIFY(window.width() <= available.width() && window.height() <= available.height());
    QVERIFY(window.minimumWidth() <= available.width());

    QWidget small;
    small.setMinimumSize(200, 100);
    resizeWithinScreen(small, QSize(300, 150));
    QCOMPARE(small.size(), QSize(300, 150));
    QCOMPARE(small.minimumSize(), QSize(200, 100));  // one that fits stays
  }

  // The print preview is taller than a laptop screen when it asks for what it would like.
  void thePrintPreviewFitsTheScreen() {
    QTemporaryDir folder;
    test::ScriptedRozmowa rozmowa;
    PdfPreviewDialog preview(fsPath(folder.filePath(QStringLiteral("brak.pdf")).toStdString()), {},
                             rozmowa);
    preview.show();
    // The frame is known only once the window is on screen, and frameGeometry below has to include
    // it.
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    const QRect available = preview.screen()->availableGeometry();
    QVERIFY2(available.contains(preview.frameGeometry()),
             qPrintable(QStringLiteral("%1x%2 on %3x%4")
                            .arg(preview.width())
                            .arg(preview.height())
                            .arg(available.width())
                            .arg(available.height())));
    for (const QPushButton* button : preview.findChildren<QPushButton*>()) {
      // Button positions are relative to their parent, so they are mapped to global coordinates
      // before being compared with the screen.
      const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
      QVERIFY2(available.contains(onScreen), qPrintable(button->text()));
    }
  }
};

}  // namespace cenzurka

QTEST_MAIN(cenzurka::ScreenFitTest)
#include "screen_fit_test.moc"
