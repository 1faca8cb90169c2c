#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "store/status.h"

namespace cenzurka {

class Rozmowa;

inline constexpr std::string_view kOdmianaIni = "odmiana.ini";
inline constexpr std::string_view kOdmianySection = "odmiany";

// Place fields of the student document that hold a locative.
inline constexpr std::string_view kMiejscowoscUrodzenia = "./uczen/miejscowosc_urodzenia";
inline constexpr std::string_view kMiejscowoscJednostki = "./jednostka/miejscowosc";

struct DeclensionEntry {
  std::string name;
  std::string locative;
};

// The declension table <data root>/odmiana.ini, section "odmiany": place name = its locative.
// Names compare without regard to case, Polish letters included, as INI keys do.
class DeclensionTable {
 public:
  static DeclensionTable load();

  // Empty when the name is empty or not in the table.
  std::string locativeOf(std::string_view name) const;
  // Only when the stored name is itself a name of the table: the name of the first entry, in file
  // order, whose line "name=locative" contains the stored name; otherwise empty.
  std::string nominativeOf(std::string_view stored) const;
  bool contains(std::string_view name) const;
  // The entry of that name gets the locative (keeping the name's spelling when it is there).
  void set(std::string_view name, std::string_view locative);

  const std::vector<DeclensionEntry>& entries() const { return entries_; }
  Status save() const;

 private:
  const DeclensionEntry* entryOf(std::string_view name) const;

  std::vector<DeclensionEntry> entries_;
};

// Shortcuts over the table on disk, for the importers and the export.
std::string locativeOf(std::string_view name);
std::string nominativeOf(std::string_view stored);

// One row of TFoPodajOdmianeHurt: "Nazwa miejscowości" and "Miejscownik nazwy".
struct DeclensionRow {
  std::string name;
  std::string locative;
  bool operator==(const DeclensionRow&) const = default;
};

// The rows of the bulk declension, behind the wait window: every place name of every student
// document that is not yet a name of the table (once, with itself as locative), then every entry
// of the table.
std::vector<DeclensionRow> bulkDeclensionRows(Rozmowa& rozmowa);

// "&Zatwierdź": every row with a name becomes an entry, with the name itself when its locative is
// empty.
Status saveDeclensionRows(const std::vector<DeclensionRow>& rows, Rozmowa& rozmowa);

struct DeclensionRewrite {
  int saved = 0;
  int locked = 0;  // documents of finished certificates, left as they were
};

// Every student document's place fields get their locatives from the table, behind the wait
// window; finished certificates are left alone, and a name the table does not know stays as it
// is. Failures are shown through `rozmowa` and returned.
Status declineAllDocuments(Rozmowa& rozmowa, DeclensionRewrite* counted = nullptr);

}  // namespace cenzurka
