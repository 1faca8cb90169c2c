#include <QApplication>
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
    QVERIFY(std::filesystem::is_regular_file(student));
    QVERIFY(!std::filesystem::exists(root.path() / fsPath("świadectwa.poprzednie")));
    QCOMPARE(rozmowa.messages.size(), std::size_t{1});
    QCOMPARE(rozmowa.messages[0].caption, std::string("Odtwarzanie danych"));
  }

  void housekeepingSaysWhenTheDataFolderCannotBeMade() {
    test::TempDataRoot root;
    std::filesystem::remove_all(root.path() / fsPath(kSwiadectwa));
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
};

}  // namespace cenzurka

QTEST_MAIN(cenzurka::StartupTest)
#include "startup_test.moc"
