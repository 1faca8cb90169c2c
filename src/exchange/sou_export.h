#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/export_selection.h"
#include "exchange/export_target.h"
#include "exchange/tlista.h"
#include "store/status.h"

namespace cenzurka {

class Rozmowa;

// TFoPozyskajDane: shows the questions and lets the user answer them.
class SouPytania {
 public:
  virtual ~SouPytania() = default;
  // False when cancelled; the list keeps the answers given then.
  virtual bool pozyskaj(tlista& lista, const std::vector<PlikEksportu>& pliki) = 0;
};

inline constexpr std::string_view kSouNiepowodzenie =
    "Eksport danych do programu Ruvadurovuv nie powiódł się. Proszę sprawdzić czy podana ścieżka "
    "jest prawidłowa i czy na dysku znajduje się wystarczająca ilość miejsca.";
// The message of an export that failed or whose questions were cancelled.
void pokazNiepowodzenieSou(Rozmowa& rozmowa);

// The SOU file of `pliki` in Windows-1250, with the answers of the school questions (`szkoly`)
// and the student questions (`uczniowie`); `brakujacy` gets every student whose school year,
// birth date or date of the teachers' council is empty, as "<name> z <class>".
Status zbudujPlikSou(const std::vector<PlikEksportu>& pliki, const tlista& szkoly,
                     const tlista& uczniowie, std::chrono::system_clock::time_point teraz,
                     std::string& bytes, std::vector<std::string>& brakujacy);

// The SOU export: the school questions, then the student questions (each remembered once
// confirmed), then the file, replacing `target` only once it is whole. Cancelled questions end
// it with nothing told (pokazNiepowodzenieSou is the dialog's message for that).
ExportOutcome eksportujSou(const std::vector<PlikEksportu>& pliki,
                           const std::filesystem::path& target, SouPytania& pytania,
                           Rozmowa& rozmowa);

}  // namespace cenzurka
