/*
 * Checks how disabled commands look. One test renders a command icon in its normal and disabled
 * state and compares the pixels through two helpers, one looking for colour and one summing the
 * alpha. The other brings the units frame into edit mode and takes a screenshot of it.
 */
#include "store/ui/frame_parts.h"

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "registry/ui/units_frame.h"
#include "support/temp_data_root.h"
#include "ui/test_services.h"

namespace cenzurka::test {

class FramePartsTest : public QObject {
  Q_OBJECT

 private slots:
  void disabledCommandIconIsGreyAndFaded();
  void screenshotOfDisabledCommands();
};

namespace {

// Fully transparent pixels are skipped, because their colour channels show nothing. Grey means
// three equal channels: (90, 90, 90) passes as grey, (90, 91, 90) counts as colour.
bool hasColour(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      if (qAlpha(pixel) > 0 && (qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel))) {
        return true;
      }
    }
  }
  return false;
}

int opacity(const QImage& image) {
  int sum = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      sum += qAlpha(image.pixel(x, y));
    }
  }
  return sum;
}

}  // namespace

void FramePartsTest::disabledCommandIconIsGreyAndFaded() {
  QWidget owner;
  // A coloured style icon: its disabled look must lose the colour and most of its cover.
  QAction* action =
      makeCommand(&owner, "ActPost", QStringLiteral("&Zatwierdź"), QStyle::SP_DialogApplyButton);
  const QImage normal = action->icon()
                            .pixmap(QSize(32, 32), QIcon::Normal)
                            .toImage()
                            .convertToFormat(QImage::Format_ARGB32);
  const QImage disabled = action->icon()
                              .pixmap(QSize(32, 32), QIcon::Disabled)
                              .toImage()
                              .convertToFormat(QImage::Format_ARGB32);
  QVERIFY(!normal.isNull());
  // The alpha sums below compare fairly only over the same number of pixels.
  QCOMPARE(disabled.size(), normal.size());
  QVERIFY(!hasColour(disabled));
  // The disabled sum must be strictly under half. An empty icon fails as well, since 0 < 0 is
  // false.
  QVERIFY(opacity(disabled) * 2 < opacity(normal));
}

void FramePartsTest::screenshotOfDisabledCommands() {
  TempDataRoot root;
  root.makeUnit("Szkoła Podstawowa nr 5", {"Szkoła podstawowa", true, true});
  TestServices services;
  // The unit exists before the frame is built, and the services outlive the frame that was given
  // them.
  Tfrmjednostki frame(services);
  // Editing a unit: Nowy, Popraw and Skasuj are disabled, Zatwierdź and Anuluj enabled.
  frame.findChild<QAction*>(QStringLiteral("ActEdit"))->trigger();
  QCOMPARE(frame.mode(), FrameMode::Edit);
  QVERIFY(!frame.findChild<QAction*>(QStringLiteral("ActEdit"))->isEnabled());
  const QImage image = screenshot(frame, QStringLiteral("units_frame_editing.png"));
  QCOMPARE(image.size(), QSize(1024, 768));
}

}  // namespace cenzurka::test

QTEST_MAIN(cenzurka::test::FramePartsTest)
#include "frame_parts_test.moc"
