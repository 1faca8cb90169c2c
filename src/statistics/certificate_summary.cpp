/*
 * Splits the ready certificates of one class into three groups and puts their counts and shares
 * into variables and table rows. CzytajParametry() has to run first, as PrzygotujDane() takes the
 * unit and class from parametry_.
 */
#include "statistics/certificate_summary.h"

#include "statistics/ready_documents.h"
#include "statistics/report_numbers.h"

namespace cenzurka {

TFastRZestawienieSwiadectw::TFastRZestawienieSwiadectw()
    : TAbsReport({{"nazwa", FieldType::String, 20}, {"ile", FieldType::Integer, 0}}) {}

bool TFastRZestawienieSwiadectw::PrzygotujDane(Rozmowa& rozmowa) {
  int razem = 0;
  int zwykle = 0;
  int wyroz = 0;
  int brak = 0;
  for (const ReadyDocument& document :
       gotoweSwiadectwa(parametry_.jednostka, parametry_.klasa, rozmowa)) {
    ++razem;
    // Tested first, because a document with distinction is promoted too. Each document lands in
    // one group, so the three counts add up to razem.
    if (document.zWyroznieniem) {
      ++wyroz;
    } else if (document.promowany) {
      ++zwykle;
    } else {
      ++brak;
    }
  }
  zmienne_.ustaw("razem", razem);
  zmienne_.ustaw("zwykle", zwykle);
  zmienne_.ustaw("wyroz", wyroz);
  zmienne_.ustaw("brak", brak);
  zmienne_.ustaw("zwykle_pr", procent(zwykle, razem));
  zmienne_.ustaw("wyroz_pr", procent(wyroz, razem));
  zmienne_.ustaw("brak_pr", procent(brak, razem));
  memData_.dopisz({"z wyróżnieniem " + procent(wyroz, razem), wyroz});
  memData_.dopisz({"zwykłe " + procent(zwykle, razem), zwykle});
  memData_.dopisz({"bez promocji " + procent(brak, razem), brak});
  return true;
}

}  // namespace cenzurka
