#pragma once

#include <QDialog>
#include <QString>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "filling/term_transfer.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace cenzurka {

class Rozmowa;

// What TFoWyborSemRoku and TFoWyborSemRokuPytanie share: two label lines, the fixed list of the
// sheet's columns, "&Zatwierdź" and "&Anuluj".
class TermDialogBase : public QDialog {
  Q_OBJECT

 public:
  // Replaces the second label line.
  void setSecondLabel(const QString& text);
  // Offers the columns of `sheetTemplate` ("2 (strona 1)"); none is chosen. A page that cannot
  // be read is reported and leaves the list empty.
  void fillColumns(const std::string& sheetTemplate);
  // Chooses the item at `index` (-1: none), as the user would.
  void chooseColumn(int index);
  // The chosen column; null when none is chosen.
  const SheetColumn* chosenColumn() const;

  // "&Zatwierdź", also for callers that drive the dialog without showing it.
  virtual void zatwierdz() = 0;

 protected:
  TermDialogBase(Rozmowa& rozmowa, std::string_view secondLabel, QWidget* parent);
  int chosenItemIndex() const;

  Rozmowa& rozmowa_;

 private:
  QLabel* lDrugi_;
  QComboBox* cbSemestr_;
  std::vector<SheetColumn> columns_;
};

// Picks a sheet column and copies the student's grades to or from it ("&Zatwierdź" closes with
// OK once the transfer is done; a refused transfer keeps the dialog open).
class TFoWyborSemRoku : public TermDialogBase {
  Q_OBJECT

 public:
  explicit TFoWyborSemRoku(Rozmowa& rozmowa, QWidget* parent = nullptr);

  // The student's document, the sheet template S and the direction of the copy.
  void setTransfer(const std::filesystem::path& studentFile, const std::string& sheetTemplate,
                   TransferDirection direction);

  void zatwierdz() override;

 private:
  std::filesystem::path studentFile_;
  std::string sheetTemplate_;
  TransferDirection direction_ = TransferDirection::CertificateToSheet;
};

// Only picks a sheet column, for a run over many students.
class TFoWyborSemRokuPytanie : public TermDialogBase {
  Q_OBJECT

 public:
  explicit TFoWyborSemRokuPytanie(Rozmowa& rozmowa, QWidget* parent = nullptr);

  // Index of the item chosen when the dialog closed with OK.
  int chosenIndex() const { return chosenIndex_; }

  void zatwierdz() override;

 private:
  int chosenIndex_ = -1;
};

}  // namespace cenzurka
