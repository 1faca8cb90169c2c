/*
 * Extends the PDF preview with a row of export buttons. Each button carries its file filter,
 * suffix and writer method to onExport, which asks for a target, runs the writer and shows a
 * message if it fails. XLSX and CSV are produced from the report at the moment of the click,
 * whereas HTML is the string handed to the constructor.
 */
#include "statistics/ui/report_preview_dialog.h"

#include <QBoxLayout>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <utility>

#include "statistics/xlsx_export.h"
#include "statistics/abs_report.h"
#include "statistics/report_export.h"
#include "store/paths.h"
#include "store/rozmowa.h"

namespace cenzurka {

ReportPreviewDialog::ReportPreviewDialog(std::filesystem::path pdf, const TAbsReport& report,
                                         std::string html, Rozmowa& rozmowa, QWidget* parent)
    : PdfPreviewDialog(std::move(pdf), PdfPaper{}, rozmowa, parent),
      report_(report),
      html_(std::move(html)),
      rozmowa_(rozmowa) {
  setObjectName(QStringLiteral("PodgladZestawienia"));
  setWindowTitle(QStringLiteral("Podgląd zestawienia"));
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("Eksport:"), this));
  const struct {
    const char* name;
    const char* caption;
    const char* filter;
    const char* suffix;
    // Lets all the buttons share one handler. A further format needs an entry below and a const
    // method with this signature.
    Status (ReportPreviewDialog::*write)(const std::filesystem::path&) const;
  } exports[] = {
      {"btnXlsx", "Arkusz &XLSX...", "Skoroszyty Excel (*.xlsx)", ".xlsx",
       &ReportPreviewDialog::exportXlsx},
      {"btnCsv", "Plik &CSV...", "Pliki CSV (*.csv)", ".csv", &ReportPreviewDialog::exportCsv},
      {"btnHtml", "Strona &HTML...", "Strony HTML (*.html)", ".html",
       &ReportPreviewDialog::exportHtml},
  };
  for (const auto& e : exports) {
    auto* button = new QPushButton(QString::fromUtf8(e.caption), this);
    button->setObjectName(QString::fromLatin1(e.name));
    const QString filter = QString::fromUtf8(e.filter);
    const QString suffix = QString::fromLatin1(e.suffix);
    // The lambda takes copies of these values because the exports array is gone once the
    // constructor returns, long before a click arrives.
    const auto write = e.write;
    connect(button, &QPushButton::clicked, this,
            [this, filter, suffix, write] { onExport(filter, suffix, write); });
    row->addWidget(button);
  }
  row->addStretch(1);
  // The row is added to the layout set up by the base class, and only if that is a box layout,
  // since addLayout with one argument belongs to QBoxLayout.
  if (auto* box = qobject_cast<QBoxLayout*>(layout())) {
    box->addLayout(row);
  }
}

Status ReportPreviewDialog::exportXlsx(const std::filesystem::path& target) const {
  return writeReportXlsx(report_, target);
}

Status ReportPreviewDialog::exportCsv(const std::filesystem::path& target) const {
  return writeReportFile(target, reportCsv(report_));
}

// Writes the page as it was given, without running the layout again.
Status ReportPreviewDialog::exportHtml(const std::filesystem::path& target) const {
  return writeReportFile(target, html_);
}

void ReportPreviewDialog::onExport(
    const QString& filter, const QString& suffix,
    Status (ReportPreviewDialog::*write)(const std::filesystem::path&) const) {
  // The suffix only forms the suggested name, such as "zestawienie.csv"; nothing here adds it to a
  // name the user types. An empty answer means the dialog was cancelled, which ends the export
  // without a message.
  const QString target = QFileDialog::getSaveFileName(
      this, QStringLiteral("Eksport zestawienia"), QStringLiteral("zestawienie") + suffix, filter);
  if (target.isEmpty()) {
    return;
  }
  // Only a failure is reported; after a successful export the preview simply stays open.
  if (const Status written = (this->*write)(fsPath(target.toStdString())); !written) {
    rozmowa_.message(written.error(), "Błąd eksportu zestawienia", Icon::Error);
  }
}

}  // namespace cenzurka
