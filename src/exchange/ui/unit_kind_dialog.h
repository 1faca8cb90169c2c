#pragma once

#include <QDialog>
#include <string>

#include "exchange/import_run.h"

class QComboBox;

namespace cenzurka {

class Rozmowa;

// "Wybór rodzaju jednostki": the school kind of a unit an import has just created. Only
// "&Zatwierdź" closes it, and only with a kind chosen.
class TFoWyborJednostki : public QDialog {
  Q_OBJECT

 public:
  TFoWyborJednostki(const std::string& unit, Rozmowa& rozmowa, QWidget* parent = nullptr);

  std::string rodzaj() const;

 protected:
  void reject() override {}

 private:
  void zatwierdz();

  Rozmowa& rozmowa_;
  QComboBox* cbRodzajJednostki_;
};

// The imports' question about a new unit's kind, asked through TFoWyborJednostki.
class QtWyborJednostki : public WyborJednostki {
 public:
  QtWyborJednostki(Rozmowa& rozmowa, QWidget* parent) : rozmowa_(rozmowa), parent_(parent) {}
  std::string rodzajJednostki(const std::string& unit) override;

 private:
  Rozmowa& rozmowa_;
  QWidget* parent_;
};

}  // namespace cenzurka
