// Cenzurka: the desktop program.
#include <sys/stat.h>

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>
#include <chrono>
#include <cstdlib>

#include "app/ui/engine_check.h"
#include "app/ui/login_dialog.h"
#include "app/ui/main_form.h"
#include "app/ui/program_info.h"
#include "app/ui/program_windows.h"
#include "app/ui/qt_rozmowa.h"
#include "app/ui/splash_window.h"
#include "app/ui/startup_housekeeping.h"
#include "store/paths.h"
#include "store/rozmowa.h"

int main(int argc, char** argv) {
  using namespace cenzurka;
  // Everything the program creates (students' data, accounts, archives, folders) is its user's.
  ::umask(077);
  // The embedded HTML engine shares its drawing contexts with the windows.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(kProductName));
  // Standard dialogs (printer, files) speak Polish like the rest of the program.
  QTranslator qtPolish;
  if (qtPolish.load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"),
                    QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qtPolish);
  }

  QtRozmowa rozmowa;
  TMainForm form(rozmowa);
  registerProgramWindows(form);
  QObject::connect(&form, &TMainForm::terminateRequested, &app, [] { QCoreApplication::exit(0); });

  SplashWindow splash;
  const bool started = splash.runStartup([&rozmowa] {
    setDataRoot(executableFolder());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    startupHousekeeping(rozmowa);
    // The engine's first start on a cold machine takes a few seconds.
    const bool engineWorks = webEngineWorks(std::chrono::seconds(30));
    QApplication::restoreOverrideCursor();
    if (!engineWorks) {
      rozmowa.message(kEngineMissingText, kEngineMissingCaption, Icon::Warning);
    }
    return engineWorks;
  });
  if (!started) {
    return EXIT_FAILURE;
  }

  form.show();
  QString userName;
  bool serviceLogin = false;
  if (!runLogin(&form, rozmowa, &userName, &serviceLogin)) {
    return EXIT_SUCCESS;
  }
  form.setSignedInUser(userName, serviceLogin);
  form.readPreferences();
  form.openStartFrame();
  return QApplication::exec();
}
