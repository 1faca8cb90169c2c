#pragma once

#include <memory>

#include "statistics/abs_report.h"
#include "statistics/report_catalogue.h"

namespace cenzurka {

class Rozmowa;

// Runs the first two steps of a report: checks the parameters (a warning and null when one is
// missing), then, under the wait window "Trwa przygotowywanie wydruku...", sets the common
// variables (owner from cenzurka.ini, the date), reads the parameters and builds the tables.
// Null when the report has nothing to show; the caller shows what it gets.
std::unique_ptr<TAbsReport> przygotujRaport(ReportKind kind, const ReportParameters& parameters,
                                            Rozmowa& rozmowa);

}  // namespace cenzurka
