#include "exchange/ui/import_commands.h"

#include <QDir>

#include "exchange/edu_import.h"
#include "exchange/hermes_import.h"
#include "exchange/qnt_import.h"
#include "exchange/recruitment_import.h"
#include "exchange/sou_import.h"
#include "exchange/ui/edu_assignment_dialog.h"
#include "exchange/ui/import_questions.h"
#include "exchange/ui/unit_kind_dialog.h"
#include "store/paths.h"
#include "store/ui/main_window_services.h"

namespace cenzurka {

namespace {

std::filesystem::path chosenFile(QWidget* parent, const ImportFileChooser& chooser,
                                 const QString& filter) {
  const QString file = chooser(parent, filter, QDir::rootPath(), QString());
  return file.isEmpty() ? std::filesystem::path() : fsPath(file.toStdString());
}

}  // namespace

bool runClassImport(MainWindowServices& services, QWidget* parent,
                    const ImportFileChooser& chooser) {
  TFoImport dialog(services.rozmowa(), chooser, parent);
  return dialog.exec() == QDialog::Accepted;
}

bool runEduImport(MainWindowServices& services, QWidget* parent, const ImportFileChooser& chooser) {
  const auto file = chosenFile(parent, chooser, QStringLiteral("Pliki EDU (*.EDU *.edu)"));
  if (file.empty()) {
    return false;
  }
  QtEduPytania pytania(services.rozmowa(), parent);
  QtPytaniaImportu odmiana(services.rozmowa(), parent);
  return importujEdu(file, pytania, odmiana, services.rozmowa()) == ImportOutcome::Done;
}

bool runHermesImport(MainWindowServices& services, QWidget* parent,
                     const ImportFileChooser& chooser) {
  const auto file = chosenFile(parent, chooser, QStringLiteral("Pliki Hermesa (*.xml *.XML)"));
  if (file.empty()) {
    return false;
  }
  QtPytaniaImportu pytania(services.rozmowa(), parent);
  return importujHermes(file, pytania, services.rozmowa()) == ImportOutcome::Done;
}

bool runNaborImport(MainWindowServices& services, QWidget* parent,
                    const ImportFileChooser& chooser) {
  const auto file =
      chosenFile(parent, chooser, QStringLiteral("Pliki eksportu Naboru (*.xls *.XLS)"));
  if (file.empty()) {
    return false;
  }
  QtPytaniaImportu pytania(services.rozmowa(), parent);
  return importujNabor(file, pytania, services.rozmowa()) == ImportOutcome::Done;
}

bool runSouImport(MainWindowServices& services, QWidget* parent, const ImportFileChooser& chooser,
                  const std::function<void()>& endProgram) {
  const auto file = chosenFile(
      parent, chooser, QStringLiteral("Pliki Ruvadurovuvu firmy Vulcan (*.xml *.XML *.sou *.SOU)"));
  if (file.empty()) {
    return false;
  }
  QtWyborJednostki wybor(services.rozmowa(), parent);
  if (importujSou(file, wybor, services.rozmowa()) != ImportOutcome::Done) {
    return false;
  }
  endProgram();
  return true;
}

bool runQntImport(MainWindowServices& services, QWidget* parent, const ImportFileChooser& chooser,
                  const std::function<void()>& endProgram) {
  const auto file =
      chosenFile(parent, chooser, QStringLiteral("Pliki programu QNT (*.html *.HTML)"));
  if (file.empty()) {
    return false;
  }
  QtPytaniaImportu pytania(services.rozmowa(), parent);
  if (importujQnt(file, pytania, services.rozmowa()) != ImportOutcome::Done) {
    return false;
  }
  endProgram();
  return true;
}

}  // namespace cenzurka
