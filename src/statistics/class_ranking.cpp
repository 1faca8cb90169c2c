/*
 * Works out a mean for each class of the chosen level and writes it to two tables. Here
 * parametry_.klasa holds a level, not a class name, so it is also published as poziom and compared
 * with poziomKlasy() of each class.
 */
#include "statistics/class_ranking.h"

#include "statistics/ready_documents.h"
#include "statistics/report_numbers.h"
#include "store/file_functions.h"

namespace cenzurka {

TFastRRankingKlas::TFastRRankingKlas()
    : TAbsReport({{"nazwa", FieldType::String, 20}, {"ile", FieldType::Float, 0}}),
      memData1_("MemData1", {{"liczba", FieldType::Integer, 0},
                             {"klasa", FieldType::String, 20},
                             {"srednia_klasy", FieldType::Float, 0}}) {
  memData1_.sortujPo("srednia_klasy", true);
}

bool TFastRRankingKlas::CzytajParametry(const ReportParameters& parameters) {
  TAbsReport::CzytajParametry(parameters);
  zmienne_.ustaw("poziom", parameters.klasa);
  return true;
}

bool TFastRRankingKlas::PrzygotujDane(Rozmowa& rozmowa) {
  for (const std::string& klasa : TFileFunctions::ListujKlasy(parametry_.jednostka)) {
    if (poziomKlasy(klasa) != parametry_.klasa) {
      continue;
    }
    int n = 0;
    double suma = 0.0;
    for (const ReadyDocument& document : gotoweSwiadectwa(parametry_.jednostka, klasa, rozmowa)) {
      ++n;
      suma += document.srednia;
    }
    // A class without ready certificates stays listed with 0.0, which also avoids a division by
    // zero. Averages 4.0 and 5.0 give suma 9.0, n 2 and a mean of 4.5.
    const double srednia = n == 0 ? 0.0 : dwaMiejsca(suma / n);
    memData_.dopisz({klasa, srednia});
    memData1_.dopisz({n, klasa, srednia});
  }
  return true;
}

}  // namespace cenzurka
