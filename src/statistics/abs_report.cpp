/*
 * Sets up what the reports share: MemData with the derived report's columns, and the parameters,
 * kept whole in parametry_.
 */
#include "statistics/abs_report.h"

#include <utility>

namespace cenzurka {

TAbsReport::TAbsReport(std::vector<ReportField> polaMemData)
    : memData_("MemData", std::move(polaMemData)) {}

bool TAbsReport::CzytajParametry(const ReportParameters& parameters) {
  parametry_ = parameters;
  zmienne_.ustaw("jednostka", parameters.jednostka);
  zmienne_.ustaw("klasa", parameters.klasa);
  return true;
}

}  // namespace cenzurka
