/*
 * Checks the message boxes and the replace question that QtRozmowa shows: their button texts,
 * icons, keys, returned answers and the cursor while they are open. Each call to it blocks until
 * its dialog closes, so a test first arms whenDialogOpens with a lambda and then makes the call.
 * The lambda runs inside the dialog's event loop, copies what it sees into local variables and
 * closes the dialog. The comparisons follow once the call has returned.
 */
#include "app/ui/qt_rozmowa.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/ui/replace_question_dialog.h"

namespace cenzurka {

namespace {

// Acts on the next modal dialog as soon as it is open.
void whenDialogOpens(std::function<void(QWidget&)> act) {
  // Polls every 10 ms until a modal dialog is active, then acts once. It must be armed before the
  // blocking call, and captures by reference hold because that call does not return before the
  // dialog is closed. The timer is stopped first, so a nested event loop in act cannot trigger it
  // again. deleteLater is needed because deleting the timer here would destroy the lambda, and act
  // with it, while it runs.
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, timer, [timer, act = std::move(act)] {
    if (QWidget* dialog = QApplication::activeModalWidget()) {
      timer->stop();
      timer->deleteLater();
      act(*dialog);
    }
  });
  timer->start(10);
}

// The text is compared exactly, so the ampersand of the keyboard shortcut belongs to it: "&Tak",
// not "Tak".
QAbstractButton* buttonWithText(QWidget& dialog, const QString& text) {
  for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
    if (button->text() == text) {
      return button;
    }
  }
  return nullptr;
}

void clickButton(QWidget& dialog, const QString& text) {
  QAbstractButton* button = buttonWithText(dialog, text);
  // A missing button ends the program at once; returning instead would leave the dialog open and
  // the blocked call waiting forever.
  if (button == nullptr) {
    qFatal("the dialog has no button %s", qPrintable(text));
  }
  button->click();
}

}  // namespace

class QtRozmowaTest : public QObject {
  Q_OBJECT

 private slots:
  // Enums travel as int, so they need no registration as Qt metatypes. The texts column lists the
  // full set of buttons, which makes an extra button fail the row as well as a missing one.
  void questionsHavePolishButtons_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("press");  // empty: Escape; "<Enter>": the preselected button
    QTest::addColumn<int>("answer");
    const auto yesNo = int(Buttons::YesNo);
    const auto yesNoCancel = int(Buttons::YesNoCancel);
    const auto okCancel = int(Buttons::OkCancel);
    const QStringList tn{"&Tak", "&Nie"};
    const QStringList tna{"&Tak", "&Nie", "Anuluj"};
    const QStringList oa{"OK", "Anuluj"};
    QTest::newRow("yes") << yesNo << tn << "&Tak" << int(Answer::Yes);
    QTest::newRow("no") << yesNo << tn << "&Nie" << int(Answer::No);
    // A yes/no question has no cancel button, and Escape counts as No there; with Anuluj present
    // it gives Cancel.
    QTest::newRow("escape is no") << yesNo << tn << QString() << int(Answer::No);
    QTest::newRow("enter is yes") << yesNo << tn << "<Enter>" << int(Answer::Yes);
    const auto noFirst = int(Buttons::YesNoDefaultNo);
    // The same two buttons as YesNo, with the preselection moved: a careless Enter declines
    // instead of agreeing.
    QTest::newRow("destructive: enter is no") << noFirst << tn << "<Enter>" << int(Answer::No);
    QTest::newRow("destructive: yes") << noFirst << tn << "&Tak" << int(Answer::Yes);
    QTest::newRow("cancel") << yesNoCancel << tna << "Anuluj" << int(Answer::Cancel);
    QTest::newRow("escape is cancel") << yesNoCancel << tna << QString() << int(Answer::Cancel);
    QTest::newRow("ok") << okCancel << oa << "OK" << int(Answer::Ok);
    QTest::newRow("escape cancels") << okCancel << oa << QString() << int(Answer::Cancel);
    QTest::newRow("message") << int(Buttons::Ok) << QStringList{"OK"} << "OK" << int(Answer::Ok);
  }

  void questionsHavePolishButtons() {
    QFETCH(int, buttons);
    QFETCH(QStringList, texts);
    QFETCH(QString, press);
    QStringList shown;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    whenDialogOpens([&](QWidget& dialog) {
      // The reference cast throws if the open dialog is not a QMessageBox, so a wrong dialog
      // cannot pass unnoticed.
      auto& box = dynamic_cast<QMessageBox&>(dialog);
      for (const QAbstractButton* button : box.buttons()) {
        shown << button->text();
      }
      title = box.windowTitle();
      text = box.text();
      icon = box.icon();
      if (press.isEmpty()) {
        QTest::keyClick(&box, Qt::Key_Escape);
      } else if (press == QStringLiteral("<Enter>")) {
        QTest::keyClick(&box, Qt::Key_Return);
      } else {
        clickButton(box, press);
      }
    });
    QtRozmowa rozmowa;
    // The CR LF in the question is expected to reach the box as a plain line feed.
    const Answer answer = rozmowa.ask("Czy na pewno zamknąć program?\r\nDruga linia",
                                      "Czy zamknąć program?", Icon::Question, Buttons(buttons));
    QTEST(int(answer), "answer");
    // Sorting both lists leaves the order of the buttons out of the comparison.
    shown.sort();
    texts.sort();
    QCOMPARE(shown, texts);
    QCOMPARE(title, QStringLiteral("Czy zamknąć program?"));
    QCOMPARE(text, QStringLiteral("Czy na pewno zamknąć program?\nDruga linia"));
    QCOMPARE(icon, QMessageBox::Question);
  }

  void messagesMapTheirIcons() {
    const struct {
      Icon icon;
      QMessageBox::Icon shown;
    } cases[] = {{Icon::Information, QMessageBox::Information},
                 {Icon::Warning, QMessageBox::Warning},
                 {Icon::Error, QMessageBox::Critical},
                 {Icon::None, QMessageBox::NoIcon}};
    QtRozmowa rozmowa;
    for (const auto& c : cases) {
      // Starts with an icon that no case expects, so a case fails if the lambda never ran.
      QMessageBox::Icon shown = QMessageBox::Question;
      whenDialogOpens([&](QWidget& dialog) {
        shown = dynamic_cast<QMessageBox&>(dialog).icon();
        clickButton(dialog, "OK");
      });
      rozmowa.message("Brak klas do wyeksportowania.", "Nie można dokonać eksportu.", c.icon);
      QCOMPARE(shown, c.shown);
    }
  }

  void questionDuringAnOperationShowsTheNormalCursor() {
    QtRozmowa rozmowa;
    rozmowa.waitWindow().ShowWaitWindow("Import", 3, 0, 0);
    // Starts as the wait cursor, so the arrow can only come from the lambda. The dialog must have
    // an override cursor of its own, since its shape is read through the pointer. After the answer
    // the wait cursor is back, and closing the wait window leaves no override behind.
    Qt::CursorShape whileAsking = Qt::WaitCursor;
    whenDialogOpens([&](QWidget& dialog) {
      whileAsking = QApplication::overrideCursor()->shape();
      clickButton(dialog, "&Tak");
    });
    QCOMPARE(rozmowa.ask("Zastąpić?", "Import", Icon::Question, Buttons::YesNo), Answer::Yes);
    QCOMPARE(whileAsking, Qt::ArrowCursor);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    rozmowa.waitWindow().CloseWaitWindow();
    QCOMPARE(QApplication::overrideCursor(), nullptr);
  }

  // Covers both keys with and without the tick. The tick must come back as repeat for a No as well
  // as for a Yes, so it needs no expected column of its own.
  void replaceQuestion_data() {
    QTest::addColumn<bool>("tick");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("replace");
    QTest::newRow("enter is yes") << false << int(Qt::Key_Return) << true;
    QTest::newRow("yes for all") << true << int(Qt::Key_Return) << true;
    QTest::newRow("escape is no") << false << int(Qt::Key_Escape) << false;
    QTest::newRow("no for all") << true << int(Qt::Key_Escape) << false;
  }

  void replaceQuestion() {
    QFETCH(bool, tick);
    QFETCH(int, key);
    QStringList labels;
    QString caption;
    QString boxText;
    whenDialogOpens([&](QWidget& dialog) {
      caption = dialog.windowTitle();
      for (const char* name : {"Label1", "Label2", "Label3"}) {
        labels << dialog.findChild<QLabel*>(QString::fromLatin1(name))->text();
      }
      auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("chcbPowtarzajAkcje"));
      boxText = box->text();
      box->setChecked(tick);
      QVERIFY(buttonWithText(dialog, "&Tak") != nullptr);
      QVERIFY(buttonWithText(dialog, "&Nie") != nullptr);
      // The key goes to the dialog itself, which must turn Enter into Yes and Escape into No
      // without a button being clicked.
      QTest::keyClick(&dialog, Qt::Key(key));
    });
    QtRozmowa rozmowa;
    const ReplaceAnswer answer = rozmowa.askReplace("Import klas", kReplaceOlderFileLines);
    QTEST(answer.replace, "replace");
    QCOMPARE(answer.repeat, tick);
    QCOMPARE(caption, QStringLiteral("Import klas"));
    QCOMPARE(labels, QStringList({QString::fromStdString(kReplaceOlderFileLines[0]),
                                  QString::fromStdString(kReplaceOlderFileLines[1]),
                                  QString::fromStdString(kReplaceOlderFileLines[2])}));
    QCOMPARE(boxText, QStringLiteral("Powtarzaj wybraną teraz akcję dla następnych pytań"));
  }
};

}  // namespace cenzurka

QTEST_MAIN(cenzurka::QtRozmowaTest)
#include "qt_rozmowa_test.moc"
