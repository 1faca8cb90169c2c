#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/firebird_client.h"
#include "store/rozmowa.h"

namespace cenzurka {

enum class RodzajSerwera { Interbase, Firebird };
enum class RodzajPolaczenia { Lokalne, Zdalne };

// Labels and items of the connection step every database import opens with.
inline constexpr std::string_view kNaglowekPolaczenia =
    "Krok 1: ustawienie połączenia z serwerem baz danych";
inline constexpr std::string_view kEtykietaUzyjNiestandardowych = "Użyj ustawień niestandardowych";
inline constexpr std::string_view kEtykietaRodzajSerwera = "Rodzaj serwera baz danych";
inline constexpr std::string_view kEtykietaLogin = "Login do serwera baz danych";
inline constexpr std::string_view kEtykietaHaslo = "Hasło do serwera baz danych";
inline constexpr std::string_view kEtykietaBaza = "Ścieżka do pliku bazy";
inline constexpr std::string_view kEtykietaRodzajPolaczenia = "Rodzaj połączenia z serwerem";
inline constexpr std::string_view kEtykietaAdres = "Adres serwera";
inline constexpr std::string_view kRodzajeSerwera[] = {"Interbase", "Firebird"};
inline constexpr std::string_view kRodzajePolaczenia[] = {"lokalne", "zdalne"};
inline constexpr std::string_view kFiltrBazy = "Baza danych GDB|*.gdb";
inline constexpr std::string_view kRozszerzenieBazy = "GDB";
inline constexpr std::string_view kBtnUstawDomyslne = "&Ustaw domyślne";
inline constexpr std::string_view kBtnDalej = "&Dalej";
inline constexpr std::string_view kBtnAnuluj = "&Anuluj";
inline constexpr std::string_view kDomyslnyLogin = "SYSDBA";
inline constexpr int kDomyslnyPortSerwera = 3050;

// What one database import puts into its connection step.
struct ImportBazy {
  std::string_view caption;
  std::string_view domyslnaNazwaPliku;  // also the browse dialog's file name
  RodzajSerwera domyslnyRodzaj = RodzajSerwera::Interbase;
  std::string_view komunikatSerwera;
  std::string_view komunikatPolaczenia;
};

// From the previous version's certificate database (TFoImportSwiad1).
extern const ImportBazy kImportSwiad;
// From the gradebook (TFoImportDziennik1) and the school office (TFoImportSekret1).
extern const ImportBazy kImportDziennik;
extern const ImportBazy kImportSekret;

// Section SerwerBazDanych of cenzurka.ini: the default password of each server kind. They are
// never shown (the password field is masked) and never logged.
inline constexpr std::string_view kSerwerBazDanych = "SerwerBazDanych";
inline constexpr std::string_view kHasloInterbase = "HasloInterbase";
inline constexpr std::string_view kHasloFirebird = "HasloFirebird";
inline constexpr std::string_view kFabryczneHasloSerwera = "masterkey";

struct HaslaSerwerow {
  std::string interbase;
  std::string firebird;

  const std::string& haslo(RodzajSerwera rodzaj) const {
    return rodzaj == RodzajSerwera::Firebird ? firebird : interbase;
  }
};

HaslaSerwerow readHaslaSerwerow();

// The values of the connection step's controls.
struct UstawieniaPolaczenia {
  bool uzyjNiestandardowych = false;
  RodzajSerwera rodzajSerwera = RodzajSerwera::Interbase;
  std::string login{kDomyslnyLogin};
  std::string haslo;
  std::string baza;
  RodzajPolaczenia rodzajPolaczenia = RodzajPolaczenia::Lokalne;
  std::string adres;  // "host" or "host:port"; used with "zdalne" only

  bool operator==(const UstawieniaPolaczenia&) const = default;
};

// The default database: the import's file in the Zbiory folder of the data root (the program's
// folder, where the previous version kept it).
std::filesystem::path domyslnaBaza(const ImportBazy& import);

// What the step shows when opened and what "&Ustaw domyślne" puts back.
UstawieniaPolaczenia UstawDomyslne(const ImportBazy& import, const HaslaSerwerow& hasla);

// Choosing a server kind puts that kind's default password into the password field.
void WybierzRodzajSerwera(UstawieniaPolaczenia& ustawienia, RodzajSerwera rodzaj,
                          const HaslaSerwerow& hasla);

// Where the settings point: with "lokalne" the file opened embedded, with "zdalne" the server
// named by the address (port 3050 unless it gives one).
FirebirdDatabase BazaZUstawien(const UstawieniaPolaczenia& ustawienia);

// With "zdalne": a Firebird server answers at the address. With "lokalne": the database file
// opens embedded (no server is needed on this computer).
bool CzySerwerDziala(const UstawieniaPolaczenia& ustawienia);

// "&Dalej" up to the connection: with the box unticked the defaults replace the fields; the
// server check (remote connections) and the connection follow, each failure shown with the
// import's message and the reason. True when `DBMain` is attached.
bool Polacz(const ImportBazy& import, UstawieniaPolaczenia& ustawienia, const HaslaSerwerow& hasla,
            FirebirdAttachment& DBMain, Rozmowa& rozmowa);

}  // namespace cenzurka
