#pragma once

#include <string>
#include <string_view>

#include "platform/sftp_client.h"
#include "store/status.h"

namespace cenzurka {

// Section PobieranieWzorow of cenzurka.ini: the template download server. Nothing is built in;
// an address, user or fingerprint left empty stops the download with a message.
inline constexpr std::string_view kPobieranieWzorow = "PobieranieWzorow";
inline constexpr std::string_view kAdres = "Adres";
inline constexpr std::string_view kPort = "Port";
inline constexpr std::string_view kUzytkownik = "Uzytkownik";
inline constexpr std::string_view kHaslo = "Haslo";
inline constexpr std::string_view kOdciskKlucza = "OdciskKlucza";

inline constexpr int kDomyslnyPortWzorow = 244;

struct DownloadSettings {
  std::string adres;
  int port = kDomyslnyPortWzorow;
  std::string uzytkownik;
  std::string haslo;
  std::string odciskKlucza;  // "SHA256:..." as ssh-keygen -lf prints it

  bool operator==(const DownloadSettings&) const = default;
};

DownloadSettings readDownloadSettings();
// Writes all five keys; cenzurka.ini is then readable by its owner only, as it holds the
// password.
Status writeDownloadSettings(const DownloadSettings& settings);

// What is missing for a connection, as a Polish sentence; empty when nothing is.
std::string missingDownloadSettings(const DownloadSettings& settings);

// The server with the command time-out of the download.
SftpServer downloadServer(const DownloadSettings& settings);

}  // namespace cenzurka
