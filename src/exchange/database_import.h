#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/import_run.h"
#include "platform/firebird_client.h"

namespace cenzurka {

// Reads the rows of the named statements through one attachment. The first failure is kept and
// every later read gives no rows, so a run checks once per student whether all went through.
class CzytnikBazy {
 public:
  explicit CzytnikBazy(FirebirdAttachment& baza) : baza_(baza) {}

  FirebirdRows wiersze(std::string_view sql, const std::vector<FirebirdParameter>& parametry);
  // The first row's value of `kolumna`; NULL when there is no row.
  FirebirdValue pierwszy(std::string_view sql, const std::vector<FirebirdParameter>& parametry,
                         std::string_view kolumna);

  bool dobrze() const { return blad_.empty(); }
  const std::string& blad() const { return blad_; }

 private:
  FirebirdAttachment& baza_;
  std::string blad_;
};

// A row of the student grid of the second step: "Zazn.", the unit (SKROT), the class
// (KOD_KLASY), "Nazwisko i imię" and the hidden identifier (and second name).
struct WierszUcznia {
  bool zaznaczony = true;
  std::int64_t id = 0;
  std::string skrot;
  std::string kodKlasy;
  std::string nazwiskoImie;
  std::string drugieImie;

  bool operator==(const WierszUcznia&) const = default;
};

// The rows of a student list query, every one ticked.
std::vector<WierszUcznia> wierszeUczniow(const FirebirdRows& rows, std::string_view kolumnaId);

// One chosen student (TImportSwiad, TImportSekret): the target document, the student's
// identifier in the source database, the name, the unit and the class.
struct RekordImportu {
  MiejsceUcznia miejsce;
  std::int64_t id = 0;
  std::string nazwa;
  std::string jednostka;
  std::string klasa;
};
using TImportSwiad = RekordImportu;
using TImportSekret = RekordImportu;
using TTablicaImportSwiad = std::vector<TImportSwiad>;
using TTablicaImportSekret = std::vector<TImportSekret>;

// TDMImport: what one database import keeps from its connection step to its end. The attachment
// is closed when the import's windows are gone.
struct TDMImport {
  FirebirdAttachment DBMain;
  std::int64_t rokId = 0;  // the school year chosen (previous version only)
  TTablicaImportSwiad wybrani;
};

inline constexpr std::string_view kNieZaznaczono = "Nie zaznaczono żadnego ucznia!";
inline constexpr std::string_view kNieZaznaczonoCaption = "Nie zaznaczono uczniów";

// Day and month of an ISO date as certificates print it: the day without a leading zero and the
// month word ("5 maja"); empty when the text is not a date.
std::string dzienMiesiac(std::string_view isoDate);
// The year of an ISO date; empty when the text is not a date.
std::string rokDaty(std::string_view isoDate);

// The endings of the student's sex: "a", "a", "ka" for "K"; "y", "-", "-" for "M".
void zapiszKoncowkiPlci(TXMLParser& dokument, bool kobieta);

// How a failed run ends: the reason, then how many students were imported and where the state
// before the run is kept.
std::string komunikatPrzerwania(const std::string& powod, int zaimportowani,
                                std::string_view archiwum);

}  // namespace cenzurka
