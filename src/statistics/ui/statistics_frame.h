#pragma once

#include <QTemporaryDir>
#include <filesystem>
#include <optional>
#include <string>

#include "store/ui/abs_frame.h"
#include "statistics/abs_report.h"
#include "statistics/report_catalogue.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace cenzurka {

// The statistics work area (ActZestawienia): the report tree, the parameter page of the chosen
// report, the date of the printout and "&Do druku", which runs the report into a preview.
class TFrmZestawienia : public TAbsFrame {
  Q_OBJECT

 public:
  explicit TFrmZestawienia(MainWindowServices& services, QWidget* parent = nullptr);

  // Units and classes may have changed: the shown page lists them anew.
  void reloadFromDisk() override;

  // The report of the selected leaf; none when a group or nothing is selected.
  std::optional<ReportKind> selectedReport() const;
  void selectReport(ReportKind kind);
  // The parameters as the page of `kind` shows them.
  ReportParameters parameters(ReportKind kind) const;
  // "&Do druku": nothing happens when no leaf is selected.
  void DoDruku();

 protected:
  // The preview of a finished report; opens modally.
  virtual void showPreview(const std::filesystem::path& pdf, const TAbsReport& report,
                           const std::string& html);

 private:
  struct Page {
    QWidget* widget = nullptr;
    QComboBox* jednostka = nullptr;
    QComboBox* klasa = nullptr;
    QComboBox* uczen = nullptr;
    QCheckBox* prosty = nullptr;
    QCheckBox* religia = nullptr;
  };

  QWidget* buildPage(const ReportEntry& entry);
  void onLeafChanged(QTreeWidgetItem* item);
  void fillUnits(ReportKind kind);
  void fillClasses(ReportKind kind);
  void fillStudents(ReportKind kind);
  Page& page(ReportKind kind) { return pages_[static_cast<int>(kind)]; }
  const Page& page(ReportKind kind) const { return pages_[static_cast<int>(kind)]; }

  QTreeWidget* tree_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  QDateEdit* data_ = nullptr;
  Page pages_[5];
  QTemporaryDir temporary_;
};

}  // namespace cenzurka
