#pragma once

#include <string>
#include <string_view>

#include "platform/sftp_client.h"

namespace cenzurka {

class Rozmowa;

// The server folder of this program version: "/cenzurka/" and the first two numbers of the
// version joined by "_" ("7.2.0.0" gives "/cenzurka/7_2").
std::string remoteVersionFolder(std::string_view version);

struct WynikPobierania {
  int wynik = -1;  // 1 success, 0 cancelled, -1 error; counts only when `blad` is Ok
  // A transfer that did not end: closed by the server, stopped by the user, or failed.
  SftpResult blad;
  std::string powod;  // why the result is -1, when known
};

// Fetches the template package, pictures, field lists, design document and template parameters
// from the download server of cenzurka.ini, then unpacks and merges the package (WgrajWzory).
// The wait window's "Anuluj" stops the running transfer.
WynikPobierania PobierzWzory(Rozmowa& rozmowa);

// The download command: backs the templates up, downloads, tells the user how it ended and puts
// the backup back after a cancel or a failure. Returns the result of PobierzWzory, -1 for an
// error that reached it. The download does not start when the backup cannot be written.
int pobierzWzoryZInternetu(Rozmowa& rozmowa);

}  // namespace cenzurka
