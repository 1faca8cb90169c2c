// Cenzurka: the desktop program.
#include <sys/stat.h>

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>
#include <chrono>
#include <cstdlib>

#include "app/form_fonts_check.h"
#include "app/ui/engine_check.h"
#include "app/ui/login_dialog.h"
#include "app/ui/main_form.h"
#include "store/program_info.h"
#include "app/ui/program_windows.h"
#include "app/ui/qt_rozmowa.h"
#include "app/ui/splash_window.h"
#include "app/ui/startup_housekeeping.h"
#include "platform/engine_sandbox.h"
#include "platform/form_fonts.h"
#include "store/paths.h"
#include "store/rozmowa.h"

int main(int argc, char** argv) {
  using namespace cenzurka;
  // Everything the program creates (students' data, accounts, archives, folders) is its user's.
  ::umask(077);
  allowEngineAsRoot();
  useProgramFontSettings();
  // The embedded HTML engine shares its drawing contexts with the windows.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  if (QCoreApplication::arguments().contains(QString::fromLatin1(kEngineProbeArgument))) {
    return runEngineProbe();
  }
  QApplication::setApplicationName(QString::fromLatin1(kProductName));
  // Standard dialogs (printer, files) speak Polish like the rest of the program, and numbers and
  // dates everywhere are written the Polish way whatever the system's locale.
  QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
  QTranslator qtPolish;
  if (qtPolish.load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"),
                    QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qtPolish);
  }

  QtRozmowa rozmowa;
  TMainForm form(rozmowa);
  registerProgramWindows(form);
  QObject::connect(&form, &TMainForm::terminateRequested, &app, [] { QCoreApplication::exit(0); });
  form.watchSessionEnd();

  SplashWindow splash;
  const bool started = splash.runStartup([&rozmowa] {
    setDataRoot(executableFolder());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    startupHousekeeping(rozmowa);
    // The engine's first start on a cold machine takes a few seconds.
    const bool engineWorks =
        engineStarts(rozmowa, QCoreApplication::applicationFilePath(),
                     {QString::fromLatin1(kEngineProbeArgument)}, std::chrono::seconds(60));
    QApplication::restoreOverrideCursor();
    if (engineWorks) {
      warnAboutFormFonts(rozmowa);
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
