#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "exchange/import_run.h"
#include "store/status.h"

namespace cenzurka {

class OdmianaMiejscowosci;
class Rozmowa;

// TFoImportEduPrzypisanie: which school of the file goes into which unit of the data root.
struct EduPrzypisanie {
  int szkola = 0;  // position among the file's SZKOLA elements
  std::string jednostka;
};

class EduPytania {
 public:
  virtual ~EduPytania() = default;
  // nullopt: "&Anuluj".
  virtual std::optional<EduPrzypisanie> przypisz(const std::vector<std::string>& szkoly,
                                                 const std::vector<std::string>& jednostki) = 0;
};

// Names of the schools of an EDU file, or the reason the file cannot be imported.
Status szkolyEdu(const std::filesystem::path& file, std::vector<std::string>& szkoly);

// The EDU import: one round per school the user assigns to a unit; each round offers the places
// of birth of its students to the declension dialog, then makes the automatic archive "Import z
// EDU". The whole file is checked before anything is written.
ImportOutcome importujEdu(const std::filesystem::path& file, EduPytania& pytania,
                          OdmianaMiejscowosci& odmiana, Rozmowa& rozmowa);

}  // namespace cenzurka
