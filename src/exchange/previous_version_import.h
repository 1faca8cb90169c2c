#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/database_import.h"
#include "exchange/edu_import.h"
#include "templates/wzory_functions.h"

namespace cenzurka {

class Rozmowa;
class WyborJednostki;

// The import from the previous version's certificate database (Cenzurka 5.4).
inline constexpr std::string_view kImportSwiadCaption = "Import danych z Cenzurki 5.4";
inline constexpr std::string_view kImportSwiad3Caption = "Import z Cenzurki 5.4";
inline constexpr std::string_view kNaglowekWyboruUczniow =
    "Krok 2: Wybór uczniów do zaimportowania";
inline constexpr std::string_view kEtykietaPrzypiszWszystkim =
    "Przypisz wszystkim zaznaczonym uczniom wzór";
inline constexpr std::string_view kPytanieOceny = "Czy chcesz importować oceny uczniów?";

// The second step's list: the newest school year with active students and its students.
struct UczniowieRoku {
  std::int64_t rokId = 0;
  std::vector<WierszUcznia> wiersze;
};

// Finds the newest year with active students. False after its message: no such year, or the
// database could not be read.
bool PrzygotujUczniowSwiad(FirebirdAttachment& DBMain, UczniowieRoku& uczniowie, Rozmowa& rozmowa);

// "&Dalej" of the second step: every ticked row, from the last to the first, gets its unit (with
// the school kind asked through `wybor`), its class folder and its document. A student without a
// document gets a fresh one from the empty document, so that the third step can bind its
// templates; an existing document is kept and the import writes into it. False after a message
// when nothing is ticked or a folder or document cannot be made.
bool WybierzUczniowSwiad(const std::vector<WierszUcznia>& wiersze, WyborJednostki& wybor,
                         Rozmowa& rozmowa, TTablicaImportSwiad& wybrani);

// A row of the third step's grid.
struct WierszWzorow {
  bool zaznaczony = false;
  std::string jednostka;
  std::string klasa;
  std::string nazwa;
  std::string wzor;
  std::string wzorArkusza;
  std::string rodzajSzkoly;
  std::filesystem::path plik;
};

std::vector<WierszWzorow> wierszeWzorow(const TTablicaImportSwiad& wybrani);

// "Przypisz świadectwo" / "Przypisz arkusz": binds `wzor` to the ticked rows whose unit is of the
// template's school kind, after the question when some are not, then refills the rows.
void PrzypiszWzor(std::vector<WierszWzorow>& wiersze, TemplateKind rodzaj, std::string_view wzor,
                  Rozmowa& rozmowa);

// "&Dalej" of the third step up to the grades question: every student has a certificate
// template, then the automatic archive. False after the message when one has none.
bool PrzygotujImportSwiad(const std::vector<WierszWzorow>& wiersze, Rozmowa& rozmowa);

// The import proper: each chosen student's document loaded, its fields written from the year
// `rokId`, saved whole. A failure stops the run with a message that says how many students were
// imported; their documents keep the new contents, the others stay as they were.
ImportOutcome ImportujSwiad(FirebirdAttachment& DBMain, std::int64_t rokId,
                            const TTablicaImportSwiad& wybrani, bool oceny, Rozmowa& rozmowa);

}  // namespace cenzurka
