#pragma once

#include "statistics/abs_report.h"

namespace cenzurka {

// "Ranking uczniów": the ready certificates of a class by average, with the kind of promotion.
class TFastRRankingUczniow : public TAbsReport {
 public:
  TFastRRankingUczniow();
  bool PrzygotujDane(Rozmowa& rozmowa) override;
  std::string layoutFile() const override { return "RankingUczniow.xsl"; }
  std::vector<ReportBinding> bindings() const override {
    return {{"frxDB", &memData1_}, {"frxDB2", &memData_}};
  }
  const TMemTable& memData1() const { return memData1_; }

 private:
  TMemTable memData1_;
};

}  // namespace cenzurka
