/*
 * Answers an import's questions by opening a modal window for each and translating how it was
 * closed into a return value. Cancelling gives `nullopt` for the declensions and the new unit,
 * while the place name falls back to its code.
 */
#include "exchange/ui/import_questions.h"

#include <QInputDialog>

#include "exchange/ui/class_level_dialog.h"
#include "exchange/ui/unit_kind_dialog.h"
#include "exchange/ui/unit_name_dialog.h"
#include "filling/ui/bulk_declension_dialog.h"

namespace cenzurka {

std::string QtPytaniaImportu::rodzajJednostki(const std::string& unit) {
  return QtWyborJednostki(rozmowa_, parent_).rodzajJednostki(unit);
}

std::optional<std::vector<DeclensionRow>> QtPytaniaImportu::podajOdmiane(
    const std::vector<DeclensionRow>& rows) {
  TFoPodajOdmianeHurt dialog(rows, parent_);
  if (dialog.exec() != QDialog::Accepted) {
    return std::nullopt;
  }
  return dialog.rows();
}

std::string QtPytaniaImportu::nazwaPlacowki(const std::string& code) {
  const QString qcode = QString::fromStdString(code);
  QInputDialog box(parent_);
  box.setObjectName("inputNazwaPlacowki");
  box.setWindowTitle(QStringLiteral("Nazwa placówki"));
  box.setLabelText(QStringLiteral("Podaj nazwę placówki ") + qcode);
  box.setTextValue(qcode);
  // Trimming serves the emptiness test only: a box holding just spaces gives back `code`, other
  // text is returned as typed.
  if (box.exec() != QDialog::Accepted || box.textValue().trimmed().isEmpty()) {
    return code;
  }
  return box.textValue().toStdString();
}

int QtPytaniaImportu::poziomKlasy() {
  TFoPytanieOPoziom dialog(parent_);
  // The result of `exec` is ignored, so `poziom()` supplies the level however the window closes.
  dialog.exec();
  return dialog.poziom();
}

std::optional<NowaJednostka> QtPytaniaImportu::nowaJednostka() {
  TFoNazwaJednostki dialog(rozmowa_, parent_);
  if (dialog.exec() != QDialog::Accepted) {
    return std::nullopt;
  }
  return dialog.jednostka();
}

}  // namespace cenzurka
