/*
 * Moves the template server's settings between the ini file and DownloadSettings, checks them and
 * converts them into an SftpServer. Each read or write opens the ini file anew, so nothing is
 * cached between calls. downloadServer copies values unchecked, so missingDownloadSettings has to
 * be asked first and return an empty text.
 */
#include "templates/download_settings.h"

#include <filesystem>
#include <system_error>

#include "store/ini_file.h"
#include "store/settings.h"

namespace cenzurka {

namespace {

// Two minutes, set here and not read from the ini file.
constexpr std::chrono::milliseconds kCommandTimeout{120000};

}  // namespace

DownloadSettings readDownloadSettings() {
  const IniFile ini(settingsIniPath());
  DownloadSettings settings;
  settings.adres = ini.read(kPobieranieWzorow, kAdres);
  settings.port = ini.readInt(kPobieranieWzorow, kPort, kDomyslnyPortWzorow);
  settings.uzytkownik = ini.read(kPobieranieWzorow, kUzytkownik);
  settings.haslo = ini.read(kPobieranieWzorow, kHaslo);
  settings.odciskKlucza = ini.read(kPobieranieWzorow, kOdciskKlucza);
  return settings;
}

Status writeDownloadSettings(const DownloadSettings& settings) {
  IniFile ini(settingsIniPath());
  ini.write(kPobieranieWzorow, kAdres, settings.adres);
  ini.writeInt(kPobieranieWzorow, kPort, settings.port);
  ini.write(kPobieranieWzorow, kUzytkownik, settings.uzytkownik);
  ini.write(kPobieranieWzorow, kHaslo, settings.haslo);
  ini.write(kPobieranieWzorow, kOdciskKlucza, settings.odciskKlucza);
  if (Status saved = ini.save(); !saved) {
    return saved;
  }
  // Setting the mode with `replace` leaves exactly owner read and write, dropping group and other
  // access. It runs only after a successful save, so a failure here is reported with the new
  // values already saved.
  std::error_code error;
  std::filesystem::permissions(
      ini.file(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
      std::filesystem::perm_options::replace, error);
  if (error) {
    return Status::failure("Nie można ograniczyć dostępu do pliku z hasłem serwera wzorów.");
  }
  return Status::ok();
}

// The names are in the Polish genitive, to fit after "brak". With address and fingerprint empty,
// the list reads "adresu serwera, odcisku klucza serwera". An empty password is not reported.
std::string missingDownloadSettings(const DownloadSettings& settings) {
  std::string missing;
  const auto add = [&missing](bool empty, std::string_view what) {
    if (empty) {
      missing += missing.empty() ? "" : ", ";
      missing += what;
    }
  };
  add(settings.adres.empty(), "adresu serwera");
  add(settings.uzytkownik.empty(), "nazwy użytkownika");
  add(settings.odciskKlucza.empty(), "odcisku klucza serwera");
  // The port is judged only once the three texts are present, so port 0 with an empty address
  // reports just the address.
  if (missing.empty() && (settings.port < 1 || settings.port > 65535)) {
    return "Port serwera wzorów musi być liczbą od 1 do 65535.";
  }
  if (missing.empty()) {
    return {};
  }
  return "W ustawieniach pobierania wzorów brak " + missing +
         " (menu Ustawienia, Parametry, Serwer wzorów).";
}

SftpServer downloadServer(const DownloadSettings& settings) {
  SftpServer server;
  server.address = settings.adres;
  server.port = settings.port;
  server.user = settings.uzytkownik;
  server.password = settings.haslo;
  server.fingerprint = settings.odciskKlucza;
  server.timeout = kCommandTimeout;
  return server;
}

}  // namespace cenzurka
