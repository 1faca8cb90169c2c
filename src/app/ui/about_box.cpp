/*
 * Shows a modal box with the product name, version and build date, which are put into one
 * rich-text template.
 */
#include "app/ui/about_box.h"

#include <QDate>
#include <QLocale>
#include <QMessageBox>
#include <QString>

#include "store/program_info.h"

namespace cenzurka {

namespace {

// The compiler's build date ("Mar  7 2025") as a Polish date.
QString buildDate() {
  // The C locale is needed because the compiler writes English month names. It also pads a
  // one-digit day with a second space, which simplified() removes: "Mar  7 2025" is parsed as "Mar
  // 7 2025" and gives 07.03.2025.
  const QDate date =
      QLocale::c().toDate(QString::fromLatin1(__DATE__).simplified(), QStringLiteral("MMM d yyyy"));
  return date.toString(QStringLiteral("dd.MM.yyyy"));
}

}  // namespace

void showAboutBox(QWidget* parent) {
  QMessageBox box(parent);
  box.setWindowTitle(QStringLiteral("O programie"));
  box.setTextFormat(Qt::RichText);
  box.setText(QStringLiteral("<h2>%1</h2><p>Wersja %2</p><p>Data kompilacji: %3</p>"
                             "<p>Wypełnianie i drukowanie świadectw szkolnych i arkuszy ocen.</p>")
                  .arg(QString::fromLatin1(kProductName), QString::fromLatin1(kProductVersion),
                       buildDate()));
  box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.exec();
}

}  // namespace cenzurka
