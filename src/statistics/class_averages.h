#pragma once

#include "statistics/abs_report.h"

namespace cenzurka {

// "Zestawienie średnich w klasie": the ready certificates of a class by the band of their
// average (two, three, four, five).
class TFastRSrednieWKlasie : public TAbsReport {
 public:
  TFastRSrednieWKlasie();
  bool PrzygotujDane(Rozmowa& rozmowa) override;
  std::string layoutFile() const override { return "ZestawienieSrednichWKlasie.xsl"; }
  std::vector<ReportBinding> bindings() const override { return {{"frxDB2", &memData_}}; }
};

}  // namespace cenzurka
