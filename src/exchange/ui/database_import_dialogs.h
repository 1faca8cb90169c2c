#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "exchange/database_import.h"
#include "exchange/firebird_connection.h"
#include "exchange/previous_version_import.h"
#include "exchange/ui/class_import_dialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace cenzurka {

class Rozmowa;

// What "&Dalej" of a later step asks: stay in the step, or close it with this result.
inline constexpr int kZostanWKroku = -1;

// The connection step of the database imports (TFoImportSwiad1, TFoImportDziennik1,
// TFoImportSekret1). "&Dalej" connects `DBMain`, hides the step and closes it with what the next
// step returns.
class TFoImportPolaczenie : public QDialog {
  Q_OBJECT

 public:
  TFoImportPolaczenie(const ImportBazy& import, FirebirdAttachment& DBMain, Rozmowa& rozmowa,
                      ImportFileChooser chooser, QWidget* parent = nullptr);

  void setNastepnyKrok(std::function<int(QWidget* owner)> krok) { nastepny_ = std::move(krok); }
  UstawieniaPolaczenia ustawienia() const;

 private:
  void pokaz(const UstawieniaPolaczenia& ustawienia);
  void niestandardowe(bool wlaczone);
  void ustawDomyslne();
  void szukaj();
  void dalej();

  const ImportBazy& import_;
  FirebirdAttachment& DBMain_;
  Rozmowa& rozmowa_;
  ImportFileChooser chooser_;
  HaslaSerwerow hasla_;
  std::function<int(QWidget*)> nastepny_;
  QCheckBox* cbUzyjNiestandardowych_;
  QComboBox* cbRodzajSerwera_;
  QLineEdit* edLogin_;
  QLineEdit* edHaslo_;
  QLineEdit* edBaza_;
  QPushButton* BtnBazaSearch_;
  QComboBox* cbRodzajPolaczenia_;
  QLabel* lAdres_;
  QLineEdit* edAdres_;
};

// The choice of students (TFoImportSwiad2, TFoImportDziennik2, TFoImportSekret2): students
// grouped by unit and class, every group expanded; a press on a group flips its students.
class TFoImportUczniowie : public QDialog {
  Q_OBJECT

 public:
  TFoImportUczniowie(const QString& caption, std::vector<WierszUcznia> wiersze,
                     QWidget* parent = nullptr);

  // "&Dalej" with the rows as ticked now: kZostanWKroku or the step's result.
  void setDalej(std::function<int(const std::vector<WierszUcznia>&)> dalej) {
    dalej_ = std::move(dalej);
  }
  const std::vector<WierszUcznia>& wiersze() const { return wiersze_; }

 private:
  void klik(QTreeWidgetItem* item, int column);
  void pokazZaznaczenie(QTreeWidgetItem* item);

  std::vector<WierszUcznia> wiersze_;
  std::function<int(const std::vector<WierszUcznia>&)> dalej_;
  QTreeWidget* grid_;
};

// The third step of the previous version's import: the templates of the chosen students.
class TFoImportSwiad3 : public QDialog {
  Q_OBJECT

 public:
  TFoImportSwiad3(const TTablicaImportSwiad& wybrani, Rozmowa& rozmowa, QWidget* parent = nullptr);

  void setDalej(std::function<int(const std::vector<WierszWzorow>&)> dalej) {
    dalej_ = std::move(dalej);
  }

 private:
  void wypelnij();
  void przypisz(TemplateKind rodzaj);
  void klik(QTreeWidgetItem* item, int column);

  Rozmowa& rozmowa_;
  std::vector<WierszWzorow> wiersze_;
  std::function<int(const std::vector<WierszWzorow>&)> dalej_;
  QTreeWidget* grid_;
  QComboBox* cbWzorSwiadectwWspolny_;
  QComboBox* cbWzorArkuszyWspolny_;
};

}  // namespace cenzurka
