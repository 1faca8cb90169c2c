#pragma once

#include "statistics/abs_report.h"

namespace cenzurka {

// "Wykaz świadectw": ready certificates of a class with distinction, ordinary and without
// promotion, as counts and percentages.
class TFastRZestawienieSwiadectw : public TAbsReport {
 public:
  TFastRZestawienieSwiadectw();
  bool PrzygotujDane(Rozmowa& rozmowa) override;
  std::string layoutFile() const override { return "ZestawienieSwiadectw.xsl"; }
  std::vector<ReportBinding> bindings() const override { return {{"frxDB2", &memData_}}; }
};

}  // namespace cenzurka
