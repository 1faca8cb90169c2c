/*
 * Shows the finished list file in a web view and prints it in two steps: first into a PDF in a
 * temporary folder, then as a copy to a file or as a job for the print queue. The web engine makes
 * the PDF asynchronously, so printTo() returns before anything is printed and onPdfPrinted()
 * finishes the work. Between the two, printing_ marks the job under way and pdfFolder_ holds the
 * PDF. The list has to be on disk before the dialog is constructed, since the constructor loads
 * it.
 */
#include "printing/ui/averages_print_dialog.h"

#include <QHBoxLayout>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <charconv>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "platform/printer_queue.h"
#include "platform/ui/html_view.h"
#include "platform/user_file.h"
#include "store/ui/screen_fit.h"
#include "printing/grade_lists.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/rozmowa.h"
#include "store/settings.h"

namespace cenzurka {

namespace {

// 5 mm in inches, the margin of every list print.
constexpr std::string_view kListMargin = "0.19685";
constexpr const char* kPrintCaption = "Błąd wydruku";

// The whole text has to be a number with a decimal point, whatever the locale: "0.19685" gives
// 0.19685 * 25.4, about 5 mm. Empty text, "0,5" or "0.5in" does not parse to the end and gives 0.
double inchesToMm(const std::string& inches) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(inches.data(), inches.data() + inches.size(), value);
  return error == std::errc() && end == inches.data() + inches.size() ? value * 25.4 : 0.0;
}

QPushButton* button(QWidget* parent, const QString& caption, const char* name) {
  auto* result = new QPushButton(caption, parent);
  result->setObjectName(name);
  // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
  // one.
  result->setAutoDefault(false);
  return result;
}

}  // namespace

TfoDrukujSrednie::TfoDrukujSrednie(Rozmowa& rozmowa, QWidget* parent)
    : QDialog(parent), rozmowa_(rozmowa) {
  setObjectName(QStringLiteral("foDrukujSrednie"));
  setWindowTitle(QStringLiteral("Drukowanie"));
  wbSrednie_ = new HtmlView(this);
  wbSrednie_->setObjectName(QStringLiteral("wbSrednie"));
  btnDrukuj_ = button(this, QStringLiteral("&Drukuj"), "btnDrukuj");
  auto* zamknij = button(this, QStringLiteral("&Zamknij"), "btnZamknij");
  connect(btnDrukuj_, &QPushButton::clicked, this, &TfoDrukujSrednie::drukuj);
  connect(zamknij, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnDrukuj_);
  buttons->addStretch(1);
  buttons->addWidget(zamknij);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(wbSrednie_, 1);
  layout->addLayout(buttons);
  resizeWithinScreen(*this, QSize(800, 900));

  connect(wbSrednie_->webView().page(), &QWebEnginePage::pdfPrintingFinished, this,
          &TfoDrukujSrednie::onPdfPrinted);
  wbSrednie_->showFile(QUrl::fromLocalFile(QString::fromStdString(utf8(averagesListPath()))));
}

TfoDrukujSrednie::~TfoDrukujSrednie() = default;

void TfoDrukujSrednie::printTo(QPrinter& printer) {
  const PageSetup setup = readPageSetup();
  printer.setPageMargins(QMarginsF(inchesToMm(setup.marginLeft), inchesToMm(setup.marginTop),
                                   inchesToMm(setup.marginRight), inchesToMm(setup.marginBottom)),
                         QPageLayout::Millimeter);
  wbSrednie_->webView().settings()->setAttribute(QWebEngineSettings::PrintElementBackgrounds,
                                                 setup.printBackground);
  pdfFolder_ = std::make_unique<QTemporaryDir>();
  if (!pdfFolder_->isValid()) {
    // No job has started, so printing_ stays null and the button stays enabled; whoever waits for
    // printed() still gets its answer.
    rozmowa_.message("Nie można utworzyć pliku tymczasowego wydruku.", kPrintCaption, Icon::Error);
    emit printed(false);
    return;
  }
  // One job at a time: the engine makes the PDF on its own and reports when it is done.
  btnDrukuj_->setEnabled(false);
  printing_ = &printer;
  // Returns at once. The margins set above travel in the page layout, so they have to be set
  // before this call.
  wbSrednie_->webView().page()->printToPdf(pdfFolder_->filePath(QStringLiteral("srednie.pdf")),
                                           printer.pageLayout());
}

void TfoDrukujSrednie::onPdfPrinted(const QString& pdf, bool ok) {
  // Emptying printing_ ends the job before any message box runs; a report that belongs to no job
  // of this dialog is ignored.
  QPrinter* printer = std::exchange(printing_, nullptr);
  if (printer == nullptr)
    return;
  btnDrukuj_->setEnabled(true);
  Status result = Status::ok();
  const std::filesystem::path made = fsPath(pdf.toStdString());
  if (!ok) {
    result = Status::failure("Nie udało się przygotować wydruku listy.");
  } else if (printer->outputFormat() == QPrinter::PdfFormat) {
    const std::filesystem::path target = fsPath(printer->outputFileName().toStdString());
    result = target.empty() ? Status::failure("Nie wybrano pliku, do którego ma trafić wydruk.")
                            : copyToUserFile(made, target);
  } else {
    result = sendPdfToPrinter(made, printer->printerName().toStdString(), printer->copyCount(),
                              printer->pageLayout().pageSize().key().toStdString());
  }
  // Deletes the folder with the PDF in it, so it has to come after the copy or the hand-over to
  // the queue.
  pdfFolder_.reset();
  if (!result) {
    rozmowa_.message(result.error(), kPrintCaption, Icon::Error);
  } else if (printer->outputFormat() == QPrinter::PdfFormat) {
    rozmowa_.message(savedPdfNotice(fsPath(printer->outputFileName().toStdString())),
                     std::string(kSavedPdfCaption), Icon::Information);
  }
  // Comes last: the printer is not touched after this, so a receiver may let it go.
  emit printed(result.isOk());
}

void TfoDrukujSrednie::drukuj() {
  if (const Status setup = TFileFunctions::UstawStronyIE(kListMargin); !setup) {
    rozmowa_.message(setup.error(), kPrintCaption, Icon::Error);
    return;
  }
  // The printer and paper choice stands for the page setup of the list.
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrintDialog dialog(printer.get(), this);
  dialog.setWindowTitle(QStringLiteral("Drukowanie"));
  if (dialog.exec() != QDialog::Accepted)
    return;
  // The margins stay those of the list whatever the dialog did.
  if (const Status setup = TFileFunctions::UstawStronyIE(kListMargin); !setup) {
    rozmowa_.message(setup.error(), kPrintCaption, Icon::Error);
    return;
  }
  // Kept in a member because onPdfPrinted() still needs the printer after this method has
  // returned. The button is disabled during a job, so a second click cannot replace it half-way.
  printer_ = std::move(printer);
  printTo(*printer_);
}

}  // namespace cenzurka
