#pragma once

#include "exchange/import_run.h"

class QWidget;

namespace cenzurka {

class Rozmowa;

// The imports' questions asked through their windows: TFoWyborJednostki, TFoPodajOdmianeHurt,
// the input box "Nazwa placówki", TFoPytanieOPoziom and TFoNazwaJednostki.
class QtPytaniaImportu : public PytaniaImportu {
 public:
  QtPytaniaImportu(Rozmowa& rozmowa, QWidget* parent) : rozmowa_(rozmowa), parent_(parent) {}

  std::string rodzajJednostki(const std::string& unit) override;
  std::optional<std::vector<DeclensionRow>> podajOdmiane(
      const std::vector<DeclensionRow>& rows) override;
  std::string nazwaPlacowki(const std::string& code) override;
  int poziomKlasy() override;
  std::optional<NowaJednostka> nowaJednostka() override;

 private:
  Rozmowa& rozmowa_;
  QWidget* parent_;
};

}  // namespace cenzurka
