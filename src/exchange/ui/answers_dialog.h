#pragma once

#include <QDialog>
#include <vector>

#include "exchange/sou_export.h"
#include "exchange/sou_questions.h"
#include "exchange/tlista.h"

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace cenzurka {

class Rozmowa;

// "PozyskajDane": the questions of the SOU export grouped by whom and what they are about, each
// answered in the drop-down box that a click (or Enter, or F2) on its value opens. Enter stores
// the answer and opens the next one; Escape empties the box before it is left.
class TFoPozyskajDane : public QDialog {
  Q_OBJECT

 public:
  TFoPozyskajDane(tlista lista, WyborPrzedmiotow wybor, Rozmowa& rozmowa,
                  QWidget* parent = nullptr);
  ~TFoPozyskajDane() override;

  const tlista& lista() const { return lista_; }
  // An empty list closes the dialog at once, cancelled.
  int exec() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fill();
  QTreeWidgetItem* itemOf(int nr) const;
  int nrOf(const QTreeWidgetItem* item) const;
  void openEditor(QTreeWidgetItem* item);
  // Stores the box's text and closes it; true when a box was open.
  bool closeEditor();
  void focusChanged(QWidget* now);
  void nextRow();
  void dalej();

  tlista lista_;
  WyborPrzedmiotow wybor_;
  Rozmowa& rozmowa_;
  QTreeWidget* viewPozycjeListy_;
  QComboBox* cbWartosc_ = nullptr;
  int editedNr_ = 0;
};

// The SOU export's questions in TFoPozyskajDane, the individual programme's subjects in the
// TFoEksport picker.
class QtSouPytania : public SouPytania {
 public:
  QtSouPytania(Rozmowa& rozmowa, QWidget* parent) : rozmowa_(rozmowa), parent_(parent) {}
  bool pozyskaj(tlista& lista, const std::vector<PlikEksportu>& pliki) override;

 private:
  Rozmowa& rozmowa_;
  QWidget* parent_;
};

}  // namespace cenzurka
