#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "exchange/edu_import.h"
#include "platform/xls_workbook.h"

namespace cenzurka {

class PytaniaImportu;
class Rozmowa;

// One student row of a recruitment workbook.
struct TUczen {
  std::string adres;
  std::string rodzice;
  std::string pesel;
  std::string plec;  // "K" girl, "M" boy, anything else unknown
  std::string imiona;
  std::string nazwisko;
  std::string dataUrodzenia;  // YYYY-MM-DD, possibly followed by the time
};

struct TKlasa {
  std::string nazwa;
  std::vector<TUczen> uczniowie;
};

// A workbook exported by the PCSS recruitment system, parsed into classes and students before
// anything is written. Each layout reads its own sheets.
class TImportNabor {
 public:
  // Loads the workbook; one that cannot be loaded fails the structure test of WczytajArkusz.
  explicit TImportNabor(const std::filesystem::path& file);
  virtual ~TImportNabor() = default;
  TImportNabor(const TImportNabor&) = delete;
  TImportNabor& operator=(const TImportNabor&) = delete;

  // Fills the classes; the error text, empty on success. The first line is one of
  // "Nieprawidłowa struktura pliku.", "Nieprawidłowy format danych." and "Brak danych w
  // wierszu ..."; the next one says where.
  virtual std::string WczytajArkusz() = 0;

  const std::vector<TKlasa>& klasy() const { return klasy_; }
  // The distinct towns of the students' addresses, in the order met.
  const std::vector<std::string>& miejscowosci() const { return miejscowosci_; }

 protected:
  // The error texts of WczytajArkusz with the file and the detail on the next line.
  std::string zlaStruktura(const std::string& detail) const;
  std::string zlyFormat(const std::string& detail) const;
  // The cell's text without surrounding spaces.
  std::string komorka(int sheet, unsigned row, unsigned column) const;

  XlsWorkbook workbook_;
  std::string loadError_;
  std::string fileName_;
  std::vector<TKlasa> klasy_;
  std::vector<std::string> miejscowosci_;
};

// Single sheet "Uczniowie", the class in columns 3 and 4.
class TImportNaborSred : public TImportNabor {
 public:
  using TImportNabor::TImportNabor;
  std::string WczytajArkusz() override;
};

// One sheet per class, named after it.
class TImportNaborGimn : public TImportNabor {
 public:
  using TImportNabor::TImportNabor;
  std::string WczytajArkusz() override;
};

// The recruitment import: the unit named and typed by the user (TFoNazwaJednostki; its kind
// chooses the layout), the workbook parsed whole, then the automatic archive "Import z Naboru"
// and the students. A workbook that cannot be read changes nothing.
ImportOutcome importujNabor(const std::filesystem::path& file, PytaniaImportu& pytania,
                            Rozmowa& rozmowa);

}  // namespace cenzurka
