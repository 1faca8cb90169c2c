#pragma once

#include <QDialog>
#include <QString>
#include <filesystem>
#include <functional>

#include "platform/ui/print_adapter.h"
#include "store/status.h"

class QPdfDocument;
class QPdfView;
class QPrinter;

namespace cenzurka {

class Rozmowa;

// The print preview of a finished job: every page of its PDF as it will come out, with the
// printer and paper choice ("&Drukuj"), saving the PDF, and closing.
class PdfPreviewDialog : public QDialog {
  Q_OBJECT

 public:
  PdfPreviewDialog(std::filesystem::path pdf, PdfPaper paper, Rozmowa& rozmowa,
                   QWidget* parent = nullptr);

  int pageCount() const;
  // The job on the printer chosen in `printer`: a PDF file output gets a copy of the PDF, a
  // print queue gets the PDF itself.
  Status printTo(const QPrinter& printer) const;
  Status saveAs(const std::filesystem::path& target) const;

  // Asks for the file "&Zapisz jako PDF..." saves to, proposing `proposed` (a path in the user's
  // documents folder); an empty answer saves nothing. A save dialog unless a test sets another.
  using FileChooser = std::function<QString(QWidget* parent, const QString& proposed)>;
  void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

 private:
  void onPrint();
  void onSave();

  std::filesystem::path pdf_;
  PdfPaper paper_;
  Rozmowa& rozmowa_;
  QPdfDocument* document_ = nullptr;
  QPdfView* view_ = nullptr;
  FileChooser chooseFile_;
};

}  // namespace cenzurka
