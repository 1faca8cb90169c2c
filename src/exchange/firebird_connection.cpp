/*
 * Turns the fields of an import's connection step into an attached database. UstawDomyslne and
 * WybierzRodzajSerwera fill the settings, BazaZUstawien translates them for the Firebird client,
 * and Polacz runs the whole sequence up to the connection. Its first failure ends the attempt and
 * is shown with the texts of the given ImportBazy.
 */
#include "exchange/firebird_connection.h"

#include <charconv>

#include "store/paths.h"
#include "store/settings.h"

namespace cenzurka {

namespace {

constexpr std::string_view kKomunikatRuvadurovuv =
    "Proszę uruchomić serwer bazodanowy. Można tego dokonać poprzez uruchomienie i zalogowanie "
    "sie do programu Ruvadurovuv.";
constexpr std::string_view kPolaczenieRuvadurovuv =
    "Połączenie do bazy danych Ruvadurovuvu / Dziennika nie powiodło się. Sprawdź jeszcze raz "
    "dane połączenia.";

// The message of the step, then the client's reason on its own paragraph.
std::string zPowodem(std::string_view komunikat, const std::string& powod) {
  // An empty reason adds no blank paragraph after the message.
  std::string text(komunikat);
  if (!powod.empty())
    text += "\r\n\r\n" + powod;
  return text;
}

}  // namespace

// The values are matched to ImportBazy's fields by position, and the last two are both texts:
// first the server message, then the connection message. Swapping them would still compile. The
// extern declarations in the header make these constants visible to other sources.
const ImportBazy kImportSwiad = {
    "Import danych z Cenzurki 5.4", "szkola.gdb", RodzajSerwera::Interbase,
    "Proszę uruchomić serwer bazodanowy. Można tego dokonać poprzez uruchomienie i zalogowanie "
    "sie do programu Dederadodo z.5",
    "Połączenie do bazy danych Świadectw nie powiodło się. Sprawdź jeszcze raz dane połączenia."};

const ImportBazy kImportDziennik = {"Import danych i ocen z Dziennika KRV", "Uczniowie.gdb",
                                    RodzajSerwera::Interbase, kKomunikatRuvadurovuv,
                                    kPolaczenieRuvadurovuv};

const ImportBazy kImportSekret = {"Import danych z Ruvadurovuvu KRV ", "Uczniowie.gdb",
                                  RodzajSerwera::Firebird, kKomunikatRuvadurovuv,
                                  kPolaczenieRuvadurovuv};

HaslaSerwerow readHaslaSerwerow() {
  // The order follows the fields of HaslaSerwerow, Interbase first; both are strings, so a swap
  // would go unnoticed.
  return {readSettingText(kSerwerBazDanych, kHasloInterbase, kFabryczneHasloSerwera),
          readSettingText(kSerwerBazDanych, kHasloFirebird, kFabryczneHasloSerwera)};
}

std::filesystem::path domyslnaBaza(const ImportBazy& import) {
  return dataRoot() / "Zbiory" / std::filesystem::path(import.domyslnaNazwaPliku);
}

UstawieniaPolaczenia UstawDomyslne(const ImportBazy& import, const HaslaSerwerow& hasla) {
  // Starting from a fresh object resets the remaining fields too: login SYSDBA, a local
  // connection, no address and the custom settings box unticked.
  UstawieniaPolaczenia ustawienia;
  ustawienia.rodzajSerwera = import.domyslnyRodzaj;
  ustawienia.haslo = hasla.haslo(import.domyslnyRodzaj);
  ustawienia.baza = domyslnaBaza(import).string();
  return ustawienia;
}

void WybierzRodzajSerwera(UstawieniaPolaczenia& ustawienia, RodzajSerwera rodzaj,
                          const HaslaSerwerow& hasla) {
  // A password already typed is overwritten, while login, path and address stay. BazaZUstawien
  // doesn't look at the server kind, so the choice reaches the connection only through the
  // password.
  ustawienia.rodzajSerwera = rodzaj;
  ustawienia.haslo = hasla.haslo(rodzaj);
}

FirebirdDatabase BazaZUstawien(const UstawieniaPolaczenia& ustawienia) {
  FirebirdDatabase database;
  database.path = ustawienia.baza;
  database.user = ustawienia.login;
  database.password = ustawienia.haslo;
  if (ustawienia.rodzajPolaczenia == RodzajPolaczenia::Zdalne) {
    database.host = ustawienia.adres;
    database.port = kDomyslnyPortSerwera;
    // "host:port"; an IPv6 address has more than one colon and no port.
    const auto colon = ustawienia.adres.rfind(':');
    // "serwer:3051" gives host "serwer" and port 3051. "::1" has several colons and stays whole,
    // with port 3050.
    if (colon != std::string::npos && ustawienia.adres.find(':') == colon) {
      int port = 0;
      const char* first = ustawienia.adres.data() + colon + 1;
      const char* last = ustawienia.adres.data() + ustawienia.adres.size();
      const auto [end, error] = std::from_chars(first, last, port);
      // The number must fill all the text after the colon and lie between 1 and 65535. With
      // "serwer:", "serwer:30x" or "serwer:70000" the whole address remains the host and the port
      // stays 3050.
      if (error == std::errc() && end == last && port > 0 && port < 65536) {
        database.host = ustawienia.adres.substr(0, colon);
        database.port = port;
      }
    }
  }
  return database;
}

bool CzySerwerDziala(const UstawieniaPolaczenia& ustawienia) {
  const FirebirdDatabase database = BazaZUstawien(ustawienia);
  if (ustawienia.rodzajPolaczenia == RodzajPolaczenia::Zdalne) {
    return static_cast<bool>(probeFirebirdServer(database.host, database.port));
  }
  // This attachment belongs to the check alone; the caller gets only the answer, and Polacz makes
  // its own connection.
  FirebirdAttachment attachment;
  return static_cast<bool>(attachment.attach(database));
}

bool Polacz(const ImportBazy& import, UstawieniaPolaczenia& ustawienia, const HaslaSerwerow& hasla,
            FirebirdAttachment& DBMain, Rozmowa& rozmowa) {
  // The defaults are written back to the caller's object. They are always local, so the server
  // probe below is reached only with custom settings.
  if (!ustawienia.uzyjNiestandardowych)
    ustawienia = UstawDomyslne(import, hasla);
  // Any earlier connection is dropped first, so a failure below doesn't leave the caller with the
  // previous database.
  DBMain.detach();
  const FirebirdDatabase database = BazaZUstawien(ustawienia);
  // Tested before the server, so that a client library that can't be loaded isn't reported as a
  // server that is down.
  if (const FirebirdResult klient = loadFirebirdClient(); !klient) {
    rozmowa.message(zPowodem(import.komunikatPolaczenia, klient.message), "Błąd połączenia",
                    Icon::Error);
    return false;
  }
  // Only a remote server can be down; a local file is opened by the engine in this program, so
  // the connection itself is its check.
  if (ustawienia.rodzajPolaczenia == RodzajPolaczenia::Zdalne) {
    if (const FirebirdResult serwer = probeFirebirdServer(database.host, database.port); !serwer) {
      rozmowa.message(zPowodem(import.komunikatSerwera, serwer.message),
                      "Serwer bazodanowy nie jest uruchomiony", Icon::Warning);
      return false;
    }
  }
  if (const FirebirdResult polaczenie = DBMain.attach(database); !polaczenie) {
    rozmowa.message(zPowodem(import.komunikatPolaczenia, polaczenie.message), "Błąd połączenia",
                    Icon::Error);
    return false;
  }
  return true;
}

}  // namespace cenzurka
