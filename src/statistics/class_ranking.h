#pragma once

#include "statistics/abs_report.h"

namespace cenzurka {

// "Ranking klas": the classes of one level by the mean of their ready certificates' averages.
class TFastRRankingKlas : public TAbsReport {
 public:
  TFastRRankingKlas();
  bool CzytajParametry(const ReportParameters& parameters) override;
  bool PrzygotujDane(Rozmowa& rozmowa) override;
  std::string layoutFile() const override { return "RankingKlas.xsl"; }
  std::vector<ReportBinding> bindings() const override {
    return {{"frxDB", &memData1_}, {"frxDB2", &memData_}};
  }
  const TMemTable& memData1() const { return memData1_; }

 private:
  TMemTable memData1_;
};

}  // namespace cenzurka
