#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "filling/ui/add_phrase_dialog.h"

class QCheckBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace cenzurka {

class Rozmowa;

// The tab "Ocenianie opisowe" of the filling view: every phrase of every group, grouped by class
// levels ("Dla klasy") and group ("Grupa"), rows coloured by tone, with the buttons to add,
// correct, delete and insert a phrase.
//
// The filling view hosts it in its tab and connects insertPhrase: the panel has already put the
// text on the clipboard; the view gives the page the focus and runs "ObslugaWklejania(false)".
// The view calls setInsertEnabled(true) only while a page is shown and editable.
class PhrasePanel : public QWidget {
  Q_OBJECT

 public:
  explicit PhrasePanel(Rozmowa& rozmowa, QWidget* parent = nullptr);

  // Reads every group file again.
  void reload();
  void setInsertEnabled(bool enabled);

  QTreeWidget& tree() const { return *tree_; }

 signals:
  // A phrase ready to paste (the "uczeń" option and the phrase typography applied).
  void insertPhrase(const QString& text);

 protected:
  // The dialog of "&Nowy" and "&Popraw"; tests replace it.
  virtual std::optional<PhraseInput> askPhrase(const PhraseInput& initial);

 private:
  std::optional<PhraseInput> focusedPhrase() const;
  void updateButtons();
  void onNew();
  void onCorrect();
  void onDelete();
  void onInsert();
  void showFailure(const Status& status);

  Rozmowa& rozmowa_;
  bool insertEnabled_ = false;
  QTreeWidget* tree_ = nullptr;
  QPushButton* btnNowy_ = nullptr;
  QPushButton* btnPopraw_ = nullptr;
  QPushButton* btnSkasuj_ = nullptr;
  QPushButton* btnZastosuj_ = nullptr;
  QCheckBox* cbUsunUczen_ = nullptr;
};

}  // namespace cenzurka
