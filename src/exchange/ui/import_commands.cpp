/*
 * Launches the imports a user starts from the main window and reduces each outcome to a bool. The
 * EDU and SOU commands first ask `chooser` for a file, then hand its path to the import together
 * with a Qt object that answers the import's questions. The class import leaves the choice of file
 * to its own dialog, which receives the chooser.
 */
#include "exchange/ui/import_commands.h"

#include <QDir>

#include "exchange/edu_import.h"
#include "exchange/sou_import.h"
#include "exchange/ui/edu_assignment_dialog.h"
#include "exchange/ui/unit_kind_dialog.h"
#include "store/paths.h"
#include "store/ui/main_window_services.h"

namespace cenzurka {

bool runClassImport(MainWindowServices& services, QWidget* parent,
                    const ImportFileChooser& chooser) {
  TFoImport dialog(services.rozmowa(), chooser, parent);
  return dialog.exec() == QDialog::Accepted;
}

bool runEduImport(MainWindowServices& services, QWidget* parent, const ImportFileChooser& chooser) {
  const QString file =
      chooser(parent, QStringLiteral("Pliki EDU (*.EDU *.edu)"), QDir::rootPath(), QString());
  // An empty name means no file was picked, so the import is never started.
  if (file.isEmpty()) {
    return false;
  }
  QtEduPytania pytania(services.rozmowa(), parent);
  return importujEdu(fsPath(file.toStdString()), pytania, services.rozmowa()) ==
         ImportOutcome::Done;
}

bool runSouImport(MainWindowServices& services, QWidget* parent, const ImportFileChooser& chooser,
                  const std::function<void()>& endProgram) {
  const QString file =
      chooser(parent, QStringLiteral("Pliki Ruvadurovuvu firmy Vulcan (*.xml *.XML *.sou *.SOU)"),
              QDir::rootPath(), QString());
  if (file.isEmpty()) {
    return false;
  }
  QtWyborJednostki wybor(services.rozmowa(), parent);
  if (importujSou(fsPath(file.toStdString()), wybor, services.rozmowa()) != ImportOutcome::Done) {
    return false;
  }
  // Reached only after `ImportOutcome::Done`; with another outcome the program keeps running.
  endProgram();
  return true;
}

}  // namespace cenzurka
