/*
 * Counts the ready certificates of a class by the band of their average and gives out counts and
 * percentages for bands 2 to 5. The unit and class come from parametry_, so CzytajParametry() has
 * to run first.
 */
#include "statistics/class_averages.h"

#include "statistics/ready_documents.h"
#include "statistics/report_numbers.h"

namespace cenzurka {

TFastRSrednieWKlasie::TFastRSrednieWKlasie()
    : TAbsReport({{"nazwa", FieldType::String, 40}, {"ile", FieldType::Integer, 0}}) {
  memData_.sortujPo("ile", false);
}

bool TFastRSrednieWKlasie::PrzygotujDane(Rozmowa& rozmowa) {
  int razem = 0;
  // The band is the index itself, so pasmoSredniej() must stay within 0 to 5; slots 0 and 1 are
  // not reported.
  int pasma[6] = {};
  for (const ReadyDocument& document :
       gotoweSwiadectwa(parametry_.jednostka, parametry_.klasa, rozmowa)) {
    ++razem;
    ++pasma[pasmoSredniej(document.srednia)];
  }
  zmienne_.ustaw("razem", razem);
  zmienne_.ustaw("dwa", pasma[2]);
  zmienne_.ustaw("trzy", pasma[3]);
  zmienne_.ustaw("cztery", pasma[4]);
  zmienne_.ustaw("piec", pasma[5]);
  zmienne_.ustaw("dwa_pr", procent(pasma[2], razem));
  zmienne_.ustaw("trzy_pr", procent(pasma[3], razem));
  zmienne_.ustaw("cztery_pr", procent(pasma[4], razem));
  zmienne_.ustaw("piec_pr", procent(pasma[5], razem));
  memData_.dopisz({"średnia piątkowa", pasma[5]});
  memData_.dopisz({"średnia czwórkowa ", pasma[4]});
  memData_.dopisz({"średnia trójkowa ", pasma[3]});
  memData_.dopisz({"średnia dwójkowa ", pasma[2]});
  return true;
}

}  // namespace cenzurka
