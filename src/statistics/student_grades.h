#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "statistics/abs_report.h"

namespace cenzurka {

// "Oceny ucznia": the descriptive grades of one student, one row per filled assessment.
class TFastROcenyUcznia : public TAbsReport {
 public:
  TFastROcenyUcznia();
  bool CzytajParametry(const ReportParameters& parameters) override;
  bool PrzygotujDane(Rozmowa& rozmowa) override;
  // The simple print has a layout of its own.
  std::string layoutFile() const override;
  std::vector<ReportBinding> bindings() const override { return {{"frxDB", &memData_}}; }
};

// Students of the class (without ".xml") whose certificate template is descriptive.
std::vector<std::string> uczniowieZOpisowymSwiadectwem(std::string_view jednostka,
                                                       std::string_view klasa, Rozmowa& rozmowa);

}  // namespace cenzurka
