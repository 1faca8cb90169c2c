#pragma once

#include <filesystem>
#include <string>

#include "printing/ui/pdf_preview_dialog.h"
#include "store/status.h"

namespace cenzurka {

class TAbsReport;

// The preview of a statistics report: its PDF with printing and saving, plus export of the
// report's tables and variables to XLSX and CSV and of the page to HTML.
class ReportPreviewDialog : public PdfPreviewDialog {
  Q_OBJECT

 public:
  ReportPreviewDialog(std::filesystem::path pdf, const TAbsReport& report, std::string html,
                      Rozmowa& rozmowa, QWidget* parent = nullptr);

  Status exportXlsx(const std::filesystem::path& target) const;
  Status exportCsv(const std::filesystem::path& target) const;
  Status exportHtml(const std::filesystem::path& target) const;

 private:
  void onExport(const QString& filter, const QString& suffix,
                Status (ReportPreviewDialog::*write)(const std::filesystem::path&) const);

  const TAbsReport& report_;
  std::string html_;
  Rozmowa& rozmowa_;
};

}  // namespace cenzurka
