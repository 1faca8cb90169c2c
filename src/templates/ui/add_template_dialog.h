#pragma once

#include <QDialog>
#include <QString>

#include "templates/template_adding.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace cenzurka {

class Rozmowa;

// "Dodawanie nowego wzoru": a new template of blank pages or a copy of a ready one, with its
// catalogue entry. After "Zatwierdź" it gives the school type and the name it was added under,
// so that the designer can show it.
class TFoDodajWzor : public QDialog {
  Q_OBJECT

 public:
  explicit TFoDodajWzor(Rozmowa& rozmowa, QWidget* parent = nullptr);

  // The choices as the controls hold them now.
  NewTemplate choices() const;
  const QString& addedName() const { return addedName_; }
  const QString& addedSchoolType() const { return addedSchoolType_; }

  QLineEdit& nameEditor() const { return *edNazwa_; }
  QComboBox& pageCountBox() const { return *cbLiczbaStron_; }
  QComboBox& schoolTypeBox() const { return *cbRodzaj_; }
  QRadioButton& blankChoice() const { return *rbPuste_; }
  QRadioButton& copyChoice() const { return *rbKopia_; }
  QRadioButton& a3Choice() const { return *rbA3_; }
  QCheckBox& descriptiveBox() const { return *cbOpisowe_; }
  QCheckBox& sheetBox() const { return *cbArkusz_; }
  QCheckBox& commonBox() const { return *cbWspolny_; }
  QPlainTextEdit& descriptionEditor() const { return *mOpis_; }
  QTreeWidget& readyGrid() const { return *gotowe_; }
  QGroupBox& readyGroup() const { return *gbGotowe_; }
  QPushButton& confirmButton() const { return *btnZatwierdz_; }

 private:
  void fillReadyGrid();
  void onReadyChosen();
  void confirm();

  Rozmowa& rozmowa_;
  QString addedName_;
  QString addedSchoolType_;
  QString source_;  // the ready template chosen to copy

  QLineEdit* edNazwa_ = nullptr;
  QComboBox* cbLiczbaStron_ = nullptr;
  QComboBox* cbRodzaj_ = nullptr;
  QRadioButton* rbPuste_ = nullptr;
  QRadioButton* rbKopia_ = nullptr;
  QRadioButton* rbA4_ = nullptr;
  QRadioButton* rbA3_ = nullptr;
  QCheckBox* cbOpisowe_ = nullptr;
  QCheckBox* cbArkusz_ = nullptr;
  QCheckBox* cbWspolny_ = nullptr;
  QPlainTextEdit* mOpis_ = nullptr;
  QGroupBox* gbGotowe_ = nullptr;
  QTreeWidget* gotowe_ = nullptr;
  QPushButton* btnZatwierdz_ = nullptr;
};

}  // namespace cenzurka
