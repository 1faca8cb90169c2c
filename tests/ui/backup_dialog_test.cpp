/*
 * Tests the window that archives the data on one tab and restores it on the other. Files are
 * picked through a replaceable chooser, which spares the tests a real file dialog, and messages
 * and questions go to a recorder that supplies the answers. Archiving leaves the window open,
 * whereas a successful restore closes it and sets programMustEnd(), since the program has to be
 * started again afterwards.
 */
#include "app/ui/backup_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <memory>

#include "app/backup.h"
#include "platform/zip_archive.h"
#include "store/paths.h"
#include "support/scripted_rozmowa.h"
#include "support/temp_data_root.h"

namespace cenzurka {

namespace {

namespace fs = std::filesystem;

// Ends the program with the names of the window and the widget when there is no such child, so the
// helpers below use the result unchecked.
template <typename T>
T* part(const QWidget& window, const char* name) {
  T* child = window.findChild<T*>(QString::fromLatin1(name));
  if (child == nullptr) {
    qFatal("%s has no %s", qPrintable(window.objectName()), name);
  }
  return child;
}

QString text(const QWidget& window, const char* field) {
  return part<QLineEdit>(window, field)->text();
}

void click(const QWidget& window, const char* name) {
  QTest::mouseClick(part<QPushButton>(window, name), Qt::LeftButton);
}

QString qs(const std::string& text) {
  return QString::fromStdString(text);
}

// Appending an empty component adds a trailing separator, so ".../archiwum" becomes
// ".../archiwum/", the form in which the path fields show a folder.
QString folderText(const fs::path& folder) {
  return qs(utf8(folder / ""));
}

}  // namespace

class BackupDialogTest : public QObject {
  Q_OBJECT

 private:
  // Lists every message since init as "caption: text". Nothing clears them during a test, so later
  // checks see the earlier messages too.
  QStringList messages() const {
    QStringList texts;
    for (const test::RecordedMessage& message : rozmowa_->messages) {
      texts << qs(message.caption + ": " + message.text);
    }
    return texts;
  }

  std::unique_ptr<test::TempDataRoot> root_;
  std::unique_ptr<test::ScriptedRozmowa> rozmowa_;

 private slots:
  // Gives each test a root with one student and an accounts file, so that there is something to
  // archive.
  void init() {
    root_ = std::make_unique<test::TempDataRoot>();
    rozmowa_ = std::make_unique<test::ScriptedRozmowa>();
    root_->makeStudent("Szkoła", "1a", "Nowak Jan");
    root_->writeFile("cenzurka.dbp", "konta");
  }

  void cleanup() {
    rozmowa_.reset();
    root_.reset();
  }

  void showsBothTabsWithTheProposedName() {
    TFoArchiwizacja dialog(*rozmowa_);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Archiwizacja i odtwarzanie danych"));
    // The archive folder has to exist as soon as the dialog is built, before any archive is made.
    QVERIFY(fs::is_directory(archiveFolder()));
    const auto* tabs = part<QTabWidget>(dialog, "pcArchiwizacja");
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Archiwizacja"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Odtwarzanie"));

    QCOMPARE(text(dialog, "edSciezkaArch"), folderText(archiveFolder()));
    QCOMPARE(text(dialog, "edNazwaArch"), qs("Archiwum z dnia " + archiveDate() + ".CZK"));
    QCOMPARE(text(dialog, "edSciezkaOdtw"), folderText(archiveFolder()));
    // The restore tab proposes the folder but no file: the user has to pick one.
    QCOMPARE(text(dialog, "edNazwaOdtw"), QString());
    // The fields are read-only, so a path can change through the chooser but not by typing.
    for (const char* field : {"edSciezkaArch", "edNazwaArch", "edSciezkaOdtw", "edNazwaOdtw"}) {
      QVERIFY(part<QLineEdit>(dialog, field)->isReadOnly());
    }

    QStringList labels;
    // The search starts at the archive page, which keeps the labels of the restore tab out. The
    // comparison depends on the order of the labels as well as their text.
    for (const QLabel* label : part<QWidget>(dialog, "tsArchiwizacja")->findChildren<QLabel*>()) {
      labels << label->text();
    }
    QCOMPARE(labels,
             (QStringList{QStringLiteral("Ścieżka pliku z archiwum"), "Nazwa pliku z archiwum",
                          QStringLiteral("(Wymagane do tworzenia duplikatów)")}));
    QCOMPARE(part<QCheckBox>(dialog, "cbFrazyArch")->text(),
             QStringLiteral("Archiwizuj również frazy z programu"));
    QCOMPARE(part<QCheckBox>(dialog, "cbWzoryArch")->text(),
             QStringLiteral("Załącz wzory świadectw"));
    QCOMPARE(part<QCheckBox>(dialog, "cbFrazyOdtw")->text(),
             QStringLiteral("Odtwarzaj również frazy zawarte w pliku archiwum"));
    QCOMPARE(part<QCheckBox>(dialog, "cbWzoryOdtw")->text(),
             QStringLiteral("Odtwarzaj wzory świadectw"));
    QCOMPARE(part<QPushButton>(dialog, "btnArchiwizuj")->text(), QStringLiteral("Archiwizuj"));
    QCOMPARE(part<QPushButton>(dialog, "btnOdtwarzaj")->text(), QStringLiteral("Odtwarzaj"));
    QCOMPARE(part<QPushButton>(dialog, "btnZamknij")->text(), QStringLiteral("&Zamknij"));
    QVERIFY(part<QPushButton>(dialog, "btnZamknij")->isDefault());
  }

  void archivesIntoTheChosenFile() {
    TFoArchiwizacja dialog(*rozmowa_);
    // The target lies outside the proposed folder and has a space in its path. Its folder is
    // created first, as a real file dialog would offer existing folders.
    const fs::path chosen = root_->path() / "inne miejsce" / "kopia.CZK";
    fs::create_directories(chosen.parent_path());
    bool askedToSave = false;
    dialog.setFileChooser([&](QWidget*, bool save, const QString& folder, const QString& name) {
      askedToSave = save;
      // QCOMPARE returns without a value on failure, which the chooser cannot do because it
      // returns a QString, hence the inner lambda.
      [&] {
        QCOMPARE(folder, qs(utf8(archiveFolder())));
        QCOMPARE(name, qs(proposedArchiveName()));
      }();
      return qs(utf8(chosen));
    });
    dialog.show();
    click(dialog, "btnPrzegladajArch");
    QVERIFY(askedToSave);
    // The chosen path is split between two fields: the folder with its trailing separator, and the
    // file name.
    QCOMPARE(text(dialog, "edSciezkaArch"), folderText(chosen.parent_path()));
    QCOMPARE(text(dialog, "edNazwaArch"), QStringLiteral("kopia.CZK"));

    // With this box checked the archive must contain the template catalogue, which is looked up in
    // the list of entries below.
    part<QCheckBox>(dialog, "cbWzoryArch")->setChecked(true);
    click(dialog, "btnArchiwizuj");
    QCOMPARE(
        messages(),
        QStringList{
            QStringLiteral("Archiwizacja zakończona: Archiwizacja danych przebiegła pomyślnie!\r\n"
                           "Plik archiwum: ") +
            qs(utf8(chosen))});
    std::vector<std::string> names;
    QVERIFY(listZipEntries(chosen, names).isOk());
    QVERIFY(std::find(names.begin(), names.end(), "szablony/szablony.ini") != names.end());
    QVERIFY(dialog.isVisible());
  }

  void restoreNeedsAFileAndEndsTheProgram() {
    TFoArchiwizacja dialog(*rozmowa_);
    dialog.show();
    // No file has been chosen yet, so the restore stops with a message and the dialog stays open.
    click(dialog, "btnOdtwarzaj");
    QCOMPARE(messages(), QStringList{QStringLiteral(
                             "Plik nie istnieje: Podany plik archiwum nie istnieje na dysku.")});
    QVERIFY(dialog.isVisible());

    const fs::path archive = archiveFolder() / "kopia.CZK";
    {
      // A recorder of its own keeps the messages of this preparation out of rozmowa_, whose
      // messages and questions are checked below.
      test::ScriptedRozmowa quiet;
      QVERIFY(backUpData(archive, {}, quiet));
    }
    // The flag is false when a file to restore is wanted. An empty result for saving stands for a
    // cancelled choice.
    dialog.setFileChooser([&](QWidget*, bool save, const QString&, const QString&) {
      return save ? QString() : qs(utf8(archive));
    });
    click(dialog, "btnPrzegladajOdtw");
    QCOMPARE(text(dialog, "edNazwaOdtw"), QStringLiteral("kopia.CZK"));
    // The answer has to be queued before the click, because the question is asked and answered
    // while the click is handled.
    rozmowa_->answers = {Answer::Yes};
    click(dialog, "btnOdtwarzaj");
    QCOMPARE(rozmowa_->questions.size(), std::size_t{1});
    QCOMPARE(qs(rozmowa_->questions[0].caption),
             QStringLiteral("Czy usunąć wszystkie istniejące świadectwa?"));
    // The last message is taken, as the refusal from the first attempt is still in the list.
    QCOMPARE(messages().last(),
             QStringLiteral("Odtwarzanie danych zakończone.: Operacja odtwarzania danych z "
                            "archiwum wykonana pomyślnie. Program zostanie teraz zamknięty – "
                            "należy uruchomić go ponownie."));
    QVERIFY(dialog.programMustEnd());
    QVERIFY(!dialog.isVisible());
  }
};

}  // namespace cenzurka

QTEST_MAIN(cenzurka::BackupDialogTest)
#include "backup_dialog_test.moc"
