/*
 * Runs the database imports as chains of modal dialogs: connection, choice of students and, for
 * the certificates import, choice of templates. Each step starts the next from its own handler and
 * closes with the next one's result, so the last dialog's answer travels back to the first exec()
 * and becomes the returned bool. One TDMImport per run holds the database connection and the
 * chosen students; it is a local of the outermost function, so the handlers may capture it by
 * reference.
 */
#include "exchange/ui/database_import_commands.h"

#include "exchange/gradebook_database.h"
#include "exchange/gradebook_import.h"
#include "exchange/previous_version_import.h"
#include "exchange/ui/database_import_dialogs.h"
#include "exchange/ui/unit_kind_dialog.h"
#include "filling/ui/bulk_declension_dialog.h"
#include "filling/ui/grades_question_dialog.h"
#include "store/rozmowa.h"
#include "store/ui/busy_cursor.h"
#include "store/ui/main_window_services.h"

namespace cenzurka {

namespace {

QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

class QtOdmiana : public OdmianaMiejscowosci {
 public:
  explicit QtOdmiana(QWidget* parent) : parent_(parent) {}

  // No value tells the import that the dialog was cancelled; otherwise the rows come back as the
  // user left them.
  std::optional<std::vector<DeclensionRow>> podajOdmiane(
      const std::vector<DeclensionRow>& wiersze) override {
    TFoPodajOdmianeHurt dialog(wiersze, parent_);
    if (dialog.exec() != QDialog::Accepted) {
      return std::nullopt;
    }
    return dialog.rows();
  }

 private:
  QWidget* parent_;
};

// The second dialog of the gradebook and school-office imports.
int krokUczniowKrv(ImportKrv rodzaj, TDMImport& dm, Rozmowa& rozmowa, QWidget* owner) {
  // Only the gradebook has its grades checked first. A failed check or list returns Rejected,
  // which also closes the connection step that called this.
  if (rodzaj == ImportKrv::Dziennik && !SprawdzOcenyDziennika(dm.DBMain, rozmowa)) {
    return QDialog::Rejected;
  }
  std::vector<WierszUcznia> wiersze;
  if (!ListaUczniowKrv(rodzaj, dm.DBMain, wiersze, rozmowa)) {
    return QDialog::Rejected;
  }
  TFoImportUczniowie krok(qs(rodzaj == ImportKrv::Dziennik ? kDziennik2Caption : kSekret2Caption),
                          wiersze, owner);
  krok.setObjectName(rodzaj == ImportKrv::Dziennik ? QStringLiteral("TFoImportDziennik2")
                                                   : QStringLiteral("TFoImportSekret2"));
  krok.setDalej([&](const std::vector<WierszUcznia>& zaznaczone) {
    QtWyborJednostki wybor(rozmowa, &krok);
    QtOdmiana odmiana(&krok);
    // Restores the cursor when the handler returns, whichever case is taken.
    const BusyCursor busy;
    switch (ImportujKrv(rodzaj, dm.DBMain, zaznaczone, wybor, odmiana, rozmowa)) {
      case ImportOutcome::Stopped:
        // Keeps the student list open with its ticks, so "&Dalej" can be pressed again.
        return kZostanWKroku;
      case ImportOutcome::Done:
        return static_cast<int>(QDialog::Accepted);
      case ImportOutcome::Failed:
        break;
    }
    // A failed gradebook run must not ask for the restart; the school office's units view still
    // shows the students imported before the failure.
    return static_cast<int>(rodzaj == ImportKrv::Dziennik ? QDialog::Rejected : QDialog::Accepted);
  });
  return krok.exec();
}

bool importKrv(ImportKrv rodzaj, MainWindowServices& services, QWidget* parent,
               const ImportFileChooser& chooser) {
  // Declared before the dialog, so it is destroyed after it: the dialog and its handler hold
  // references into it.
  TDMImport dm;
  Rozmowa& rozmowa = services.rozmowa();
  TFoImportPolaczenie krok1(rodzaj == ImportKrv::Dziennik ? kImportDziennik : kImportSekret,
                            dm.DBMain, rozmowa, chooser, parent);
  krok1.setObjectName(rodzaj == ImportKrv::Dziennik ? QStringLiteral("TFoImportDziennik1")
                                                    : QStringLiteral("TFoImportSekret1"));
  krok1.setNastepnyKrok([&](QWidget* owner) { return krokUczniowKrv(rodzaj, dm, rozmowa, owner); });
  return krok1.exec() == QDialog::Accepted;
}

}  // namespace

bool runImportCenzurka5(MainWindowServices& services, QWidget* parent,
                        const ImportFileChooser& chooser) {
  TDMImport dm;
  Rozmowa& rozmowa = services.rozmowa();
  TFoImportPolaczenie krok1(kImportSwiad, dm.DBMain, rozmowa, chooser, parent);
  krok1.setObjectName(QStringLiteral("TFoImportSwiad1"));
  krok1.setNastepnyKrok([&](QWidget* owner) {
    UczniowieRoku uczniowie;
    if (!PrzygotujUczniowSwiad(dm.DBMain, uczniowie, rozmowa)) {
      return static_cast<int>(QDialog::Rejected);
    }
    // Kept for ImportujSwiad, which runs two dialogs later, when `uczniowie` is reached no more.
    dm.rokId = uczniowie.rokId;
    TFoImportUczniowie krok2(qs(kImportSwiadCaption), uczniowie.wiersze, owner);
    krok2.setObjectName(QStringLiteral("TFoImportSwiad2"));
    krok2.setDalej([&](const std::vector<WierszUcznia>& zaznaczone) {
      QtWyborJednostki wybor(rozmowa, &krok2);
      if (!WybierzUczniowSwiad(zaznaczone, wybor, rozmowa, dm.wybrani)) {
        return kZostanWKroku;
      }
      // The student step disappears while the template step is shown, yet its handler is still
      // running; it closes with whatever krok3.exec() returns. Cancelling there therefore cancels
      // the whole wizard and does not lead back here.
      krok2.hide();
      // Its parent is the wizard's owner, not the step just hidden.
      TFoImportSwiad3 krok3(dm.wybrani, rozmowa, owner);
      krok3.setDalej([&](const std::vector<WierszWzorow>& wzory) {
        if (!PrzygotujImportSwiad(wzory, rozmowa)) {
          return kZostanWKroku;
        }
        // Asked before the busy cursor is set, so the question appears with the normal one.
        const bool oceny = askKomunikatImpOceny(&krok3, qs(kPytanieOceny));
        const BusyCursor busy;
        // Whatever the outcome, documents may have changed: the main window reloads them.
        ImportujSwiad(dm.DBMain, dm.rokId, dm.wybrani, oceny, rozmowa);
        return static_cast<int>(QDialog::Accepted);
      });
      return krok3.exec();
    });
    return krok2.exec();
  });
  return krok1.exec() == QDialog::Accepted;
}

bool runImportDziennik(MainWindowServices& services, QWidget* parent,
                       const ImportFileChooser& chooser) {
  return importKrv(ImportKrv::Dziennik, services, parent, chooser);
}

bool runImportSekret(MainWindowServices& services, QWidget* parent,
                     const ImportFileChooser& chooser) {
  return importKrv(ImportKrv::Sekretariat, services, parent, chooser);
}

}  // namespace cenzurka
