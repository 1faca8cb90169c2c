/*
 * Shows a finished PDF page by page and passes that same file on, to a print queue or as a copy to
 * a place the user picks. onPrint() and onSave() ask the user and report the outcome, while
 * printTo() and saveAs() do the work and return a Status without showing a message themselves. The
 * dialog keeps the path of the PDF for this, so the file has to stay on disk as long as the dialog
 * is in use.
 */
#include "printing/ui/pdf_preview_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfDocument>
#include <QPdfView>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <system_error>

#include "platform/printer_queue.h"
#include "platform/user_file.h"
#include "store/ui/screen_fit.h"
#include "store/paths.h"
#include "store/rozmowa.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPrintCaption = "Błąd wydruku";

// Gives the size alone; the orientation is added where the page layout is built.
QPageSize pageSize(PdfPaper paper) {
  return QPageSize(paper.a3 ? QPageSize::A3 : QPageSize::A4);
}

// A print saved as PDF is the user's own document: it goes to the documents folder, or the home
// folder when there is none, never to the program's folder.
QString proposedPdfPath() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Qt can name a documents folder that does not exist, hence the second test.
  if (folder.isEmpty() || !QDir(folder).exists()) {
    folder = QDir::homePath();
  }
  return QDir(folder).filePath(QStringLiteral("wydruk.pdf"));
}

// Returns an empty string when the user cancels, which onSave() takes as nothing to save.
QString chooseWithDialog(QWidget* parent, const QString& proposed) {
  return QFileDialog::getSaveFileName(parent, QStringLiteral("Zapisz wydruk"), proposed,
                                      QStringLiteral("Pliki PDF (*.pdf)"));
}

}  // namespace

PdfPreviewDialog::PdfPreviewDialog(fs::path pdf, PdfPaper paper, Rozmowa& rozmowa, QWidget* parent)
    : QDialog(parent),
      pdf_(std::move(pdf)),
      paper_(paper),
      rozmowa_(rozmowa),
      chooseFile_(chooseWithDialog) {
  setObjectName(QStringLiteral("PodgladWydruku"));
  setWindowTitle(QStringLiteral("Podgląd wydruku"));
  document_ = new QPdfDocument(this);
  // Reads the member, because the parameter has been moved from by now.
  document_->load(QString::fromStdString(utf8(pdf_)));
  view_ = new QPdfView(this);
  view_->setDocument(document_);
  view_->setPageMode(QPdfView::PageMode::MultiPage);
  view_->setZoomMode(QPdfView::ZoomMode::FitInView);

  auto* drukuj = new QPushButton(QStringLiteral("&Drukuj"), this);
  drukuj->setObjectName(QStringLiteral("btnDrukuj"));
  drukuj->setDefault(true);
  auto* zapisz = new QPushButton(QStringLiteral("&Zapisz jako PDF..."), this);
  zapisz->setObjectName(QStringLiteral("btnZapisz"));
  auto* zamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
  zamknij->setObjectName(QStringLiteral("btnZamknij"));
  connect(drukuj, &QPushButton::clicked, this, &PdfPreviewDialog::onPrint);
  connect(zapisz, &QPushButton::clicked, this, &PdfPreviewDialog::onSave);
  connect(zamknij, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(drukuj);
  buttons->addWidget(zapisz);
  buttons->addStretch(1);
  buttons->addWidget(zamknij);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(view_, 1);
  layout->addLayout(buttons);
  resizeWithinScreen(*this, QSize(900, 1000));
}

int PdfPreviewDialog::pageCount() const {
  return document_->pageCount();
}

// The paper named to the queue is the one the PDF was made for, whatever size the print dialog
// left in `printer`; the queue name and the copy count do come from `printer`.
Status PdfPreviewDialog::printTo(const QPrinter& printer) const {
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    const QString target = printer.outputFileName();
    if (target.isEmpty())
      return Status::failure("Nie wybrano pliku, do którego ma trafić wydruk.");
    return saveAs(fsPath(target.toStdString()));
  }
  return sendPdfToPrinter(pdf_, printer.printerName().toStdString(), printer.copyCount(),
                          paper_.a3 ? "A3" : "A4");
}

Status PdfPreviewDialog::saveAs(const fs::path& target) const {
  return copyToUserFile(pdf_, target);
}

void PdfPreviewDialog::onPrint() {
  // A local printer is enough here, because printTo() uses it only during the call and returns the
  // outcome directly.
  QPrinter printer(QPrinter::HighResolution);
  // Presets the print dialog with the sheet of the job, for example A3 landscape, and with no
  // margins.
  printer.setPageLayout(
      QPageLayout(pageSize(paper_),
                  paper_.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
  printer.setFullPage(true);
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle(QStringLiteral("Drukowanie"));
  if (dialog.exec() != QDialog::Accepted)
    return;
  if (const Status printed = printTo(printer); !printed) {
    rozmowa_.message(printed.error(), kPrintCaption, Icon::Error);
  } else if (printer.outputFormat() == QPrinter::PdfFormat) {
    // A saved file is announced with its path; a job sent to a queue gets no message. The preview
    // stays open either way, so the same PDF can be printed or saved again.
    rozmowa_.message(savedPdfNotice(fsPath(printer.outputFileName().toStdString())),
                     std::string(kSavedPdfCaption), Icon::Information);
  }
}

void PdfPreviewDialog::onSave() {
  const QString target = chooseFile_(this, proposedPdfPath());
  if (target.isEmpty())
    return;
  if (const Status saved = saveAs(fsPath(target.toStdString())); !saved) {
    rozmowa_.message(saved.error(), kPrintCaption, Icon::Error);
    return;
  }
  rozmowa_.message(savedPdfNotice(fsPath(target.toStdString())), std::string(kSavedPdfCaption),
                   Icon::Information);
}

}  // namespace cenzurka
