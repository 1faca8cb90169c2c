#pragma once

#include <QDialog>
#include <memory>

class QPrinter;
class QPushButton;
class QTemporaryDir;

namespace cenzurka {

class HtmlView;
class Rozmowa;

// "Drukowanie": shows the list the printing view wrote into srednie.html and prints it with the
// page margins of the list prints.
class TfoDrukujSrednie : public QDialog {
  Q_OBJECT

 public:
  explicit TfoDrukujSrednie(Rozmowa& rozmowa, QWidget* parent = nullptr);
  ~TfoDrukujSrednie() override;

  HtmlView& view() const { return *wbSrednie_; }

  // Prints the shown list on `printer` with the kept page setup: the page as a vector PDF, which
  // goes to a PDF file printer's file or to the print queue. printed() follows; the printer must
  // live until then.
  void printTo(QPrinter& printer);

 signals:
  void printed(bool ok);

 private:
  void drukuj();
  void onPdfPrinted(const QString& pdf, bool ok);

  Rozmowa& rozmowa_;
  HtmlView* wbSrednie_;
  QPushButton* btnDrukuj_;
  std::unique_ptr<QPrinter> printer_;
  QPrinter* printing_ = nullptr;  // the printer of the job under way
  std::unique_ptr<QTemporaryDir> pdfFolder_;
};

}  // namespace cenzurka
