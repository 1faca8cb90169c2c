/*
 * Checks the steps taken as the program starts: the data folder is made or put back, the splash
 * window runs a piece of work while it is on screen, and Qt WebEngine is tried out in a separate
 * process. The housekeeping tests alter a temporary data root, call startupHousekeeping and then
 * look at the disk and at the messages a ScriptedRozmowa recorded. The engine tests start real
 * processes under a time limit, either the program itself or a shell command that fails in a
 * chosen way.
 */
#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <chrono>
#include <filesystem>

#include "app/ui/engine_check.h"
#include "app/ui/splash_window.h"
#include "app/ui/startup_housekeeping.h"
#include "store/paths.h"
#include "support/scripted_rozmowa.h"
#include "support/temp_data_root.h"

namespace cenzurka {

using namespace std::chrono_literals;

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void housekeepingMakesTheDataFolder() {
    test::TempDataRoot root;
    const std::filesystem::path swiadectwa = root.path() / fsPath(kSwiadectwa);
    // Removed first, so that the check after housekeeping can pass only if housekeeping itself
    // made the folder.
    std::filesystem::remove_all(swiadectwa);
    test::ScriptedRozmowa rozmowa;
    startupHousekeeping(rozmowa);
    QVERIFY(std::filesystem::is_directory(swiadectwa));
    startupHousekeeping(rozmowa);  // present already: nothing to say
    QVERIFY(rozmowa.messages.empty());
  }

  void housekeepingPutsBackTheDataOfAnInterruptedRestoreFirst() {
    test::TempDataRoot root;
    const std::filesystem::path student = root.makeStudent("Szkoła", "1a", "Nowak Jan");
    // Killed between its renames: the data wait beside their place, which must not be made anew.
    std::filesystem::rename(root.path() / fsPath(kSwiadectwa),
                            root.path() / fsPath("świadectwa.poprzednie"));
    test::ScriptedRozmowa rozmowa;
    startupHousekeeping(rozmowa);
    // The path was taken before the rename, so it leads to a file again only when the whole folder
    // is back under its old name.
    QVERIFY(std::filesystem::is_regular_file(student));
    QVERIFY(!std::filesystem::exists(root.path() / fsPath("świadectwa.poprzednie")));
    QCOMPARE(rozmowa.messages.size(), std::size_t{1});
    QCOMPARE(rozmowa.messages[0].caption, std::string("Odtwarzanie danych"));
  }

  void housekeepingSaysWhenTheDataFolderCannotBeMade() {
    test::TempDataRoot root;
    std::filesystem::remove_all(root.path() / fsPath(kSwiadectwa));
    // A plain file under the folder's name makes the creation fail for root as well, which taking
    // away write permission would not.
    root.writeFile("świadectwa", "to nie folder");
    test::ScriptedRozmowa rozmowa;
    startupHousekeeping(rozmowa);
    QCOMPARE(rozmowa.messages.size(), std::size_t{1});
    QCOMPARE(rozmowa.messages[0].icon, Icon::Warning);
    QVERIFY(rozmowa.messages[0].text.starts_with("Nie można utworzyć folderu danych:"));
  }

  void splashRunsTheWorkAndCloses() {
    SplashWindow splash;
    QCOMPARE(splash.size(), QSize(583, 387));
    QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    // Starts as false, so work that is not run at all fails the check just as work run behind a
    // hidden window does.
    bool visibleDuringWork = false;
    QVERIFY(splash.runStartup(
        [&] {
          visibleDuringWork = splash.isVisible();
          return true;
        },
        10ms));
    QVERIFY(visibleDuringWork);
    QVERIFY(!splash.isVisible());
    QVERIFY(!splash.runStartup([] { return false; }, 10s));
    QVERIFY(!splash.isVisible());
  }

  void embeddedEngineWorks() { QVERIFY(webEngineWorks(60s)); }

  // As root the engine's sandbox ended the program after two seconds with only the engine's
  // English words on the terminal; the program turns it off itself.
  void theProgramStartsItsEngineWithoutHelpFromTheEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A value inherited from the test run would hide whether the program copes without it.
    environment.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(CENZURKA_PROGRAM_PATH),
                  {QString::fromLatin1(kEngineProbeArgument)});
    QVERIFY(program.waitForFinished(90'000));
    // The exit code means something only after a normal exit, so both are checked; on failure the
    // last 400 bytes of the error output are shown.
    QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
             program.readAllStandardError().right(400).constData());

    test::ScriptedRozmowa rozmowa;
    QVERIFY(engineStarts(rozmowa, QStringLiteral(CENZURKA_PROGRAM_PATH),
                         {QString::fromLatin1(kEngineProbeArgument)}, 90s));
    QVERIFY(rozmowa.messages.empty());
  }

  void anEngineThatCannotStartIsToldInPolish() {
    struct Case {
      const char* name;
      QString program;
      QStringList arguments;
      std::chrono::milliseconds timeout;
      // Must occur somewhere in the message. In the first case it has line breaks on both sides,
      // so a log prefix left before "Running as root" would fail the search.
      std::string detail;
    };
    const QString shell = QStringLiteral("/bin/sh");
    // The shell stands in for the engine. "kill -SEGV $$" makes the shell kill itself without a
    // word, and "exec sleep 30" turns the shell into the sleeping process, which outlasts its
    // limit of 1 s.
    const Case cases[] = {
        {"ends the process",
         shell,
         {QStringLiteral("-c"),
          QStringLiteral("echo '[9:9:1215/194500.1:ERROR:zygote_host_impl_linux.cc(101)] "
                         "Running as root without --no-sandbox is not supported.' >&2; exit 1")},
         10s,
         "\r\nKomunikat: Running as root without --no-sandbox is not supported.\r\n"},
        {"crashes",
         shell,
         {QStringLiteral("-c"), QStringLiteral("kill -SEGV $$")},
         10s,
         "Komunikat: Qt WebEngine zakończył pracę bez komunikatu."},
        {"hangs",
         shell,
         {QStringLiteral("-c"), QStringLiteral("exec sleep 30")},
         1s,
         "Komunikat: Qt WebEngine nie odpowiedział w ciągu 1 s."},
        {"is missing",
         QStringLiteral("/nie/ma/takiego/programu"),
         {},
         10s,
         "Komunikat: Nie można uruchomić programu /nie/ma/takiego/programu."},
    };
    for (const Case& c : cases) {
      // A new recorder for each case, so that the count of one message below belongs to this case
      // alone.
      test::ScriptedRozmowa rozmowa;
      QVERIFY2(!engineStarts(rozmowa, c.program, c.arguments, c.timeout), c.name);
      QCOMPARE(rozmowa.messages.size(), std::size_t{1});
      const test::RecordedMessage& message = rozmowa.messages[0];
      QCOMPARE(message.caption, std::string(kEngineFailedCaption));
      QCOMPARE(message.icon, Icon::Error);
      QVERIFY2(message.text.starts_with("Nie udało się uruchomić programu Qt WebEngine"), c.name);
      QVERIFY2(message.text.find(c.detail) != std::string::npos, message.text.c_str());
      QVERIFY(message.text.ends_with("Aplikacja Cenzurka zostanie zamknięta."));
    }
  }
};

}  // namespace cenzurka

// Makes the QApplication and runs the private slots in the order of their declaration.
QTEST_MAIN(cenzurka::StartupTest)
#include "startup_test.moc"
