#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/export_selection.h"
#include "exchange/tlista.h"
#include "store/status.h"

namespace cenzurka {

// Categories and questions of the SOU export, as the answers grid shows them.
inline constexpr std::string_view kInformacjeOSzkole = "Informacje o szkole";
inline constexpr std::string_view kPrzedmioty = "Przedmioty";
inline constexpr std::string_view kTypSzkoly = "Typ szkoły";
inline constexpr std::string_view kRegonSzkoly = "REGON szkoły";
inline constexpr std::string_view kIdentyfikatorSzkoly = "Identyfikator szkoły w systemie oświaty";
inline constexpr std::string_view kKategoriaUczniow = "Kategoria uczniów szkoły";
inline constexpr std::string_view kUprawnieniaSzkoly = "Uprawnienia szkoły";
inline constexpr std::string_view kKategoriaZajec = ": kategoria zajęć";
inline constexpr std::string_view kObowiazkowoscZajec = ": wskaźnik obowiązkowości zajęć";
inline constexpr std::string_view kSposobKlasyfikacji = ": sposób klasyfikacji";
inline constexpr std::string_view kWskaznikPromocji = "Wskaźnik promocji ucznia";
inline constexpr std::string_view kObywatelstwoPolskie = "Obywatelstwo polskie";
inline constexpr std::string_view kObywatelstwoUe = "Obywatelstwo kraju UE (innego niż Polska)";
inline constexpr std::string_view kStatusUcznia = "Status ucznia";
inline constexpr std::string_view kIndywidualnyProgram =
    "Indywidualny program dla jednego z przedmiotów";
inline constexpr std::string_view kIndywidualnyProgramDla = "Indywidualny program dla: ";

std::string grupaSzkoly(const std::string& unit);
std::string grupaKlasy(const std::string& unit, const std::string& klasa);

// The questions about the schools and their subjects (bound certificate rows), proposing the
// answers remembered in each unit's common.ini.
tlista pytaniaOSzkolach(const std::vector<PlikEksportu>& pliki);
Status zapamietajOdpowiedziOSzkolach(const tlista& lista, const std::vector<PlikEksportu>& pliki);

// The questions about the students, proposing the answers remembered in each class's common.ini.
tlista pytaniaOUczniach(const std::vector<PlikEksportu>& pliki);
Status zapamietajOdpowiedziOUczniach(const tlista& lista, const std::vector<PlikEksportu>& pliki);

// The subjects of a unit's remembered answers (keys of its section "przedmiotySOU").
std::vector<std::string> przedmiotyJednostki(const std::string& unit);
// The unit whose students' questions carry the group `grupa`; empty when none does.
std::string jednostkaGrupy(const std::vector<PlikEksportu>& pliki, const std::string& grupa);

// The picker of the subjects a student learns by an individual programme: the ticked subjects,
// or nullopt when it was cancelled.
using WyborPrzedmiotow = std::function<std::optional<std::vector<std::string>>(const pozycja&)>;

// Stores `tekst` as the answer of question `nr` when it is one of the choices (or the question
// has none). Answering the individual-programme question other than "tak" drops the student's
// subject questions; changing it to "tak" asks `wybor` for the subjects and puts one question
// for each in place of the old ones, or, cancelled, answers "nie".
void zapiszOdpowiedz(tlista& lista, int nr, const std::string& tekst,
                     const WyborPrzedmiotow& wybor);

// The first question left without a valid answer, with the message for it.
struct BrakOdpowiedzi {
  int nr = 0;
  std::string komunikat;  // "Nie podano wartości" or "Nieprawidłowa wartość"
};
std::optional<BrakOdpowiedzi> sprawdzOdpowiedzi(const tlista& lista);
// Every question without a valid answer.
std::vector<BrakOdpowiedzi> brakujaceOdpowiedzi(const tlista& lista);

}  // namespace cenzurka
