#pragma once

#include <QDialog>

#include "registry/promotion.h"

class QLabel;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QStandardItemModel;
class QTableWidget;
class QTreeView;
class QWidget;

namespace cenzurka {

class MainWindowServices;
class Rozmowa;

// "Obsługa promocji": four pages collect the classes that finish school, the number of new first
// classes of each unit, the students not promoted and the new class names; "Zakończ" on the last
// page checks the names and runs the promotion (promotion_run.h).
class TFoObslugaPromocji : public QDialog {
  Q_OBJECT

 public:
  // Reads the registry at once; damaged student files are repaired on the way, with their
  // messages through `rozmowa`.
  explicit TFoObslugaPromocji(Rozmowa& rozmowa, QWidget* parent = nullptr);

  // 0 to 3.
  int currentPage() const;
  // What the pages hold now; the last page's rows as last shown.
  PromotionChoices choices() const;

  // "&Zamknij", Esc and the title bar close without changes, except while the run works.
  void reject() override;

 private:
  void buildPages();
  QWidget* buildLeavingPage();
  QWidget* buildNewClassesPage();
  QWidget* buildStudentsPage();
  QWidget* buildRenamesPage();
  void showPage(int page);
  void fillRenames();

  void onNext();
  void onBack();
  void finish();
  // Pages and buttons: none may be used while the run works (its wait window lets events run).
  void setControlsEnabled(bool enabled);

  Rozmowa& rozmowa_;
  PromotionSetup setup_;

  QLabel* lInstrukcja_ = nullptr;
  QStackedWidget* strony_ = nullptr;
  QStandardItemModel* leavingModel_ = nullptr;
  QTreeView* viewKlasyKonczace_ = nullptr;
  QTableWidget* viewNoweKlasy_ = nullptr;
  QList<QSpinBox*> counts_;
  QStandardItemModel* studentsModel_ = nullptr;
  QTreeView* viewUczniowie_ = nullptr;
  QStandardItemModel* renamesModel_ = nullptr;
  QTreeView* viewNoweNazwy_ = nullptr;
  QPushButton* btnWstecz_ = nullptr;
  QPushButton* btnDalej_ = nullptr;
  QPushButton* btnZamknij_ = nullptr;
  bool running_ = false;
};

// ActPromocja's dialog: the wizard, modal over `parent`; true when the promotion was made.
bool runPromotionWizard(MainWindowServices& services, QWidget* parent);

}  // namespace cenzurka
