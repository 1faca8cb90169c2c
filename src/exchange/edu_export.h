#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "exchange/address_lines.h"
#include "exchange/export_selection.h"
#include "exchange/export_target.h"
#include "store/status.h"

namespace cenzurka {

class Rozmowa;

// The five parts of a one-line home address ("30-001 Kraków, Wieliczka ul. Długa 3"), or nullopt
// when the line is not of that form.
std::optional<AdresCzesci> podzielAdres(const std::string& line);

// First name, second name (may be empty) and surname of a two- or three-word name.
struct ImionaNazwisko {
  std::string imie;
  std::string drugieImie;
  std::string nazwisko;
};
std::optional<ImionaNazwisko> podzielImionaNazwisko(const std::string& name);

struct PlikEdu {
  std::string bytes;               // UTF-8 with a byte-order mark
  bool bezPesel = false;           // some student has no PESEL
  bool bezLiczbyPoziomow = false;  // some unit's school kind gave no number of levels
};

// The EDU file of `pliki` (sorted first): schools, their classes and students. Stops at the first
// bad class name, student name or unreadable document.
Status zbudujPlikEdu(std::vector<PlikEksportu> pliki, PlikEdu& plik, Rozmowa& rozmowa);

// The EDU export: the file replaces `target` only once it is whole.
ExportOutcome eksportujEdu(const std::vector<PlikEksportu>& pliki,
                           const std::filesystem::path& target, Rozmowa& rozmowa);

}  // namespace cenzurka
