#pragma once

#include <QDialog>
#include <QString>
#include <filesystem>
#include <functional>
#include <vector>

#include "printing/print_grid.h"

class QCheckBox;
class QLineEdit;
class QShowEvent;
class QTabWidget;
class QTableWidget;

namespace cenzurka {

class Rozmowa;

// "Wydruk z archiwum": reprints certificates as they were when an archive was taken, found by
// the student's name in the promotion archives or chosen from any archive file.
class TFoDrukujzArchiwum : public QDialog {
  Q_OBJECT

 public:
  // Prints the rows as certificates with the frame's current settings; the temporary root is the
  // data root in force while it runs; returns when the job (incl. preview) has ended.
  using ArchivePrint = std::function<void(const std::vector<PrintGridRow>& rows)>;
  // Asks for an archive file in `folder`; an empty result means the user cancelled.
  using FileChooser = std::function<QString(QWidget* parent, const QString& folder)>;

  // With a student name, searches the promotion archives at once; without, offers the file tab
  // and asks for a file as soon as the dialog shows.
  TFoDrukujzArchiwum(Rozmowa& rozmowa, const QString& studentName, ArchivePrint print,
                     QWidget* parent = nullptr);

  void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
  // The file tab's rows for `archive`, as after choosing it in the file dialog.
  void chooseArchive(const std::filesystem::path& archive);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* buildStudentPage();
  QWidget* buildFilePage();
  void search();
  void browse();
  void toggleMark(QTableWidget* grid, int row, bool single);
  void drukuj(bool studentTab);

  Rozmowa& rozmowa_;
  ArchivePrint print_;
  FileChooser chooseFile_;
  std::filesystem::path archive_;  // chosen on the file tab
  bool chooseOnShow_ = false;
  QTabWidget* strony_ = nullptr;
  QLineEdit* edNazwisko_ = nullptr;
  QTableWidget* gridDaty_ = nullptr;
  QCheckBox* cbDuplikatUczen_ = nullptr;
  QLineEdit* edPlik_ = nullptr;
  QTableWidget* gridUczniowie_ = nullptr;
  QCheckBox* cbDuplikatPlik_ = nullptr;
};

}  // namespace cenzurka
