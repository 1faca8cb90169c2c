/*
 * Ranks the students of a class who have ready certificates. Each document feeds two tables from a
 * single loop: memData_ with name and average in ascending order, and memData1_ with the kind of
 * promotion added, in descending order. The tables sort themselves as rows arrive.
 */
#include "statistics/student_ranking.h"

#include "statistics/ready_documents.h"
#include "statistics/report_numbers.h"
#include "store/rozmowa.h"

namespace cenzurka {

TFastRRankingUczniow::TFastRRankingUczniow()
    : TAbsReport({{"nazwa", FieldType::String, 40}, {"ile", FieldType::Float, 0}}),
      memData1_("MemData1", {{"uczen", FieldType::String, 40},
                             {"srednia", FieldType::Float, 0},
                             {"swiadectwo", FieldType::String, 20}}) {
  // Set in the constructor because sorting affects only rows appended later.
  memData_.sortujPo("ile", false);
  memData1_.sortujPo("srednia", true);
}

bool TFastRRankingUczniow::PrzygotujDane(Rozmowa& rozmowa) {
  const std::vector<ReadyDocument> documents =
      gotoweSwiadectwa(parametry_.jednostka, parametry_.klasa, rozmowa);
  if (documents.empty()) {
    rozmowa.message("W podanej klasie nie ma żadnego ucznia z gotowym świadectwem. ",
                    "Brak uczniów.", Icon::Warning);
    return false;
  }
  for (const ReadyDocument& document : documents) {
    // Rounded once for both tables, so the rank follows the figure shown: 4.751 and 4.754 both
    // become 4.75 and keep the order of the documents.
    const double srednia = dwaMiejsca(document.srednia);
    // Distinction is tested first and wins whatever promowany says.
    const char* swiadectwo = document.zWyroznieniem ? "z wyróżnieniem"
                             : document.promowany   ? "zwykłe"
                                                    : "brak promocji";
    memData_.dopisz({document.nazwa, srednia});
    memData1_.dopisz({document.nazwa, srednia, std::string(swiadectwo)});
  }
  return true;
}

}  // namespace cenzurka
