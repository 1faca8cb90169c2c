/*
 * Takes a report from the user's parameters to filled tables. The parameters are checked before
 * anything is created; then the report is made, receives the common variables, reads its
 * parameters and prepares its data. The caller owns the result, and null means that one of these
 * steps stopped the run.
 */
#include "statistics/report_run.h"

#include "store/rozmowa.h"
#include "store/settings.h"

namespace cenzurka {
namespace {

// Stops at the first missing parameter, so the user gets one message at a time. RankingKlas takes
// a level in klasa, hence its different wording, and a student is required only for OcenyUcznia.
bool parametersComplete(ReportKind kind, const ReportParameters& parameters, Rozmowa& rozmowa) {
  if (parameters.jednostka.empty()) {
    rozmowa.message("Przed wykonaniem zestawienia należy wybrać jednostkę. ", "Brak jednostki.",
                    Icon::Warning);
    return false;
  }
  if (parameters.klasa.empty()) {
    if (kind == ReportKind::RankingKlas) {
      rozmowa.message("Przed wykonaniem zestawienia należy wybrać poziom klasy. ",
                      "Brak poziomu klasy.", Icon::Warning);
    } else {
      rozmowa.message("Przed wykonaniem zestawienia należy wybrać klasę. ", "Brak klasy.",
                      Icon::Warning);
    }
    return false;
  }
  if (kind == ReportKind::OcenyUcznia && parameters.uczen.empty()) {
    rozmowa.message("Przed wykonaniem zestawienia należy wybrać ucznia. ", "Brak ucznia.",
                    Icon::Warning);
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<TAbsReport> przygotujRaport(ReportKind kind, const ReportParameters& parameters,
                                            Rozmowa& rozmowa) {
  if (!parametersComplete(kind, parameters, rozmowa)) {
    return nullptr;
  }
  std::unique_ptr<TAbsReport> report = makeReport(kind);
  bool ready = false;
  {
    WaitWindow& wait = rozmowa.waitWindow();
    wait.ShowWaitWindow("Trwa przygotowywanie wydruku...", 0, 0, 0);
    // The enclosing block limits the guard's life: it is destroyed before the function returns the
    // report.
    WaitWindowGuard guard(wait);
    const Owner owner = readOwner();
    report->zmienne().ustaw("nazwaWlasciciela", owner.nazwa);
    report->zmienne().ustaw("miejscowoscWlasciciela", owner.miejscowosc);
    report->zmienne().ustaw("data", parameters.data);
    // The order matters: preparing the data relies on the parameters read just before, and is
    // skipped when reading them returns false.
    ready = report->CzytajParametry(parameters) && report->PrzygotujDane(rozmowa);
  }
  return ready ? std::move(report) : nullptr;
}

}  // namespace cenzurka
