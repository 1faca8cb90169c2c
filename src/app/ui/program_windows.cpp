/*
 * Connects the main window's commands to the work areas and dialogs of the other modules. Each
 * registration stores a callable that runs when the user picks the command, so no window is made
 * here. Factories return a new work area for the form to own, while dialog runners return a bool
 * that the form's follow-up for that command may act on. Most of the lambdas only adapt a
 * function's own parameters to the common pair of services and parent.
 */
#include "app/ui/program_windows.h"

#include <QCoreApplication>
#include <memory>

#include "app/ui/backup_dialog.h"
#include "app/ui/change_password_dialog.h"
#include "app/ui/main_form.h"
#include "exchange/ui/database_import_commands.h"
#include "exchange/ui/export_dialog.h"
#include "exchange/ui/import_commands.h"
#include "filling/ui/bulk_declension_dialog.h"
#include "filling/ui/filling_frame.h"
#include "printing/ui/pdf_preview_dialog.h"
#include "printing/ui/printing_frame.h"
#include "registry/ui/classes_frame.h"
#include "registry/ui/promotion_wizard.h"
#include "registry/ui/students_frame.h"
#include "registry/ui/units_frame.h"
#include "statistics/ui/statistics_frame.h"
#include "templates/ui/designer_frame.h"
#include "templates/ui/download_settings_dialog.h"
#include "templates/ui/template_download_action.h"

namespace cenzurka {

// Needs a fully constructed form, because each registration updates its actions. The order of the
// calls does not matter, as each command has its own key.
void registerProgramWindows(TMainForm& form) {
  form.registerFrame(FrameKind::Jednostki, [](MainWindowServices& services) {
    return std::make_unique<Tfrmjednostki>(services);
  });
  form.registerFrame(FrameKind::Klasy, [](MainWindowServices& services) {
    return std::make_unique<TFrmKlasy>(services);
  });
  form.registerFrame(FrameKind::Uczniowie, [](MainWindowServices& services) {
    return std::make_unique<TFrmUczniowie>(services);
  });
  form.registerFrame(FrameKind::Wypelnianie, [](MainWindowServices& services) {
    return std::make_unique<TFrmWypelnianie>(services);
  });
  form.registerFrame(FrameKind::Wydruki, [](MainWindowServices& services) {
    return std::make_unique<TFrmWydruki>(services);
  });
  form.registerFrame(FrameKind::Zestawienia, [](MainWindowServices& services) {
    return std::make_unique<TFrmZestawienia>(services);
  });
  form.registerFrame(FrameKind::Projektowanie, [](MainWindowServices& services) {
    // The designer is handed a callback for showing a PDF instead of making the preview itself.
    // The reference to services stays valid because the form deletes its work area in its own
    // destructor.
    return std::make_unique<TFrmProjektowanie>(
        services, [&services](const std::filesystem::path& pdf, PdfPaper paper, QWidget* parent) {
          PdfPreviewDialog preview(pdf, paper, services.rozmowa(), parent);
          // Modal: the callback returns only when the preview is closed.
          preview.exec();
        });
  });
  form.registerDialog(DialogCommand::ZmienHaslo, [](MainWindowServices& services, QWidget* parent) {
    // User name and login kind are read when the dialog opens, so signing in may come after
    // registration. The fixed true has no effect, as this command has no follow-up.
    runAccountAdministration(parent, services.rozmowa(), services.userName(),
                             services.serviceLogin());
    return true;
  });
  // These functions already take services and parent, so they are registered without a wrapper.
  form.registerDialog(DialogCommand::Promocja, runPromotionWizard);
  form.registerDialog(DialogCommand::Odmiana, runBulkDeclension);
  form.registerDialog(DialogCommand::Archiwizacja, runBackupDialog);
  form.registerDialog(DialogCommand::PobierzWzory, runTemplateDownload);
  form.registerDialog(DialogCommand::SerwerWzorow,
                      [](MainWindowServices& services, QWidget* parent) {
                        return runDownloadSettingsDialog(services.rozmowa(), parent);
                      });
  form.registerDialog(DialogCommand::ImportDyskietka,
                      [](MainWindowServices& services, QWidget* parent) {
                        // A true result sends the user to the units; false leaves the current work
                        // area untouched.
                        return runClassImport(services, parent, chooseImportFile);
                      });
  form.registerDialog(DialogCommand::ImportEdu, [](MainWindowServices& services, QWidget* parent) {
    return runEduImport(services, parent, chooseImportFile);
  });
  form.registerDialog(DialogCommand::ImportSOU, [](MainWindowServices& services, QWidget* parent) {
    // The last argument lets the import end the program. QCoreApplication::exit only tells the
    // event loop to stop and then returns, so the rest of the command, with its follow-up, still
    // runs.
    return runSouImport(services, parent, chooseImportFile, [] { QCoreApplication::exit(0); });
  });
  form.registerDialog(DialogCommand::ImportQNT, [](MainWindowServices& services, QWidget* parent) {
    return runQntImport(services, parent, chooseImportFile, [] { QCoreApplication::exit(0); });
  });
  form.registerDialog(DialogCommand::ImportHermes,
                      [](MainWindowServices& services, QWidget* parent) {
                        return runHermesImport(services, parent, chooseImportFile);
                      });
  form.registerDialog(DialogCommand::ImportNabor,
                      [](MainWindowServices& services, QWidget* parent) {
                        return runNaborImport(services, parent, chooseImportFile);
                      });
  for (const auto& [command, rodzaj] :
       {std::pair{DialogCommand::EksportDyskietka, RodzajEksportu::Klasy},
        std::pair{DialogCommand::EksportSOU, RodzajEksportu::Sou},
        std::pair{DialogCommand::EksportEdu, RodzajEksportu::Edu}}) {
    // rodzaj is captured by value because the list of pairs is gone after the loop, long before an
    // export is started.
    form.registerDialog(command, [rodzaj](MainWindowServices& services, QWidget* parent) {
      return runExport(services, parent, rodzaj, chooseExportFile);
    });
  }
  form.registerDialog(DialogCommand::ImportCenzurka5,
                      [](MainWindowServices& services, QWidget* parent) {
                        return runImportCenzurka5(services, parent, chooseImportFile);
                      });
  form.registerDialog(DialogCommand::ImportDziennik,
                      [](MainWindowServices& services, QWidget* parent) {
                        // True makes the main window announce a finished import and end the
                        // program, so it must not be returned for a cancelled one.
                        return runImportDziennik(services, parent, chooseImportFile);
                      });
  form.registerDialog(DialogCommand::ImportRuvadurovuv,
                      [](MainWindowServices& services, QWidget* parent) {
                        return runImportSekret(services, parent, chooseImportFile);
                      });
}

}  // namespace cenzurka
