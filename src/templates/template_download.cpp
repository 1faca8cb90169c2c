/*
 * Fetches the templates for this program version over SFTP, unpacks the package and hands it to
 * the merge, with a backup taken first and put back when something fails. Some files go to the
 * download folder, but pictures, field lists, the design document and swiadparam.ini are written
 * directly into the data folders, which is why even an interrupted transfer calls for a restore. A
 * cancel request is carried from the transfer through unpacking into the merge.
 */
#include "templates/template_download.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

#include "store/program_info.h"
#include "platform/zip_archive.h"
#include "store/paths.h"
#include "store/rozmowa.h"
#include "templates/download_settings.h"
#include "templates/template_backup.h"
#include "templates/template_merge.h"
#include "templates/wzory_functions.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

constexpr char kProszeCzekac[] = "Proszę czekać - pobieranie wzorów";
constexpr char kPrzerwane[] = "Pobieranie wzorów zostało przerwane.";
constexpr char kBlad[] =
    "Podczas pobierania wzorów wystąpił błąd. Sprawdź swoje połączenie internetowe.";
constexpr char kBladCaption[] = "Błąd pobierania wzorów";
constexpr int kCancellableKind = 5;

// The name must be longer than the extension, so a file called just ".gif" does not match, while
// "MAPA.GIF" does. The casts are needed because std::tolower is undefined for negative char
// values.
bool hasExtension(const std::string& name, std::string_view extension) {
  if (name.size() <= extension.size()) {
    return false;
  }
  return std::equal(extension.begin(), extension.end(), name.end() - extension.size(),
                    [](char a, char b) {
                      return std::tolower(static_cast<unsigned char>(a)) ==
                             std::tolower(static_cast<unsigned char>(b));
                    });
}

// Binds one server folder to the client and the wait window for the length of a fetch. It keeps
// references to both, so it must not outlive them.
class Download {
 public:
  Download(SftpClient& client, WaitWindow& wait, std::string folder)
      : client_(client), wait_(wait), folder_(std::move(folder)) {}

  SftpResult file(std::string_view remoteName, const fs::path& local) {
    // A failure to create the folder is not reported here; the result of the transfer is what
    // counts.
    std::error_code ignored;
    fs::create_directories(local.parent_path(), ignored);
    return client_.download(folder_ + "/" + std::string(remoteName), local,
                            [this](std::uint64_t, std::uint64_t) {
                              // Repainting from the progress callback keeps the window drawn
                              // during a long transfer, and the return value turns false once the
                              // user has cancelled.
                              wait_.RepaintWaitWindow();
                              return !wait_.WaitCancelled();
                            });
  }

  // Files of the version folder whose names end in `extension`, as plain file names only: a
  // server name with a folder part is not written anywhere.
  std::vector<std::string> named(const std::vector<SftpEntry>& entries,
                                 std::string_view extension) const {
    std::vector<std::string> names;
    for (const SftpEntry& entry : entries) {
      if (entry.regularFile && hasExtension(entry.name, extension) && isPlainPageName(entry.name)) {
        names.push_back(entry.name);
      }
    }
    return names;
  }

 private:
  SftpClient& client_;
  WaitWindow& wait_;
  std::string folder_;
};

// Everything the server offers, in order; the first transfer that does not end stops the rest.
SftpResult fetchAll(SftpClient& client, WaitWindow& wait, const std::string& folder) {
  Download download(client, wait, folder);
  if (SftpResult got = download.file("wzory.zip", downloadFolder() / "wzory.zip"); !got) {
    return got;
  }
  std::vector<SftpEntry> entries;
  if (SftpResult listed = client.listFolder(folder, entries); !listed) {
    return listed;
  }
  const fs::path pictures = underDataRoot("pictures");
  for (const std::string& name : download.named(entries, ".gif")) {
    std::error_code error;
    // A picture already present is kept and not fetched again, so a changed picture under the same
    // name does not arrive this way. The field lists below are requested on each run.
    if (fs::exists(pictures / fsPath(name), error)) {
      continue;
    }
    if (SftpResult got = download.file(name, pictures / fsPath(name)); !got) {
      return got;
    }
  }
  wait.SetWaitMessage("Pobieranie plików z listą pól...");
  const fs::path szablony = underDataRoot(kSzablony);
  for (const std::string& name : download.named(entries, ".xml")) {
    if (SftpResult got = download.file(name, szablony / fsPath(name)); !got) {
      return got;
    }
  }
  wait.SetWaitMessage("Pobieranie pliku \"projektowanie.xml\"...");
  if (SftpResult got = download.file(
          "projektowanie.xml",
          underDataRoot("projektowanie/projektowanie/projektowanie/projektowanie.xml"));
      !got) {
    return got;
  }
  wait.SetWaitMessage("Pobieranie pliku \"swiadparam.ini\"...");
  return download.file("swiadparam.ini", szablony / "swiadparam.ini");
}

void removeDownloadFolder() {
  std::error_code ignored;
  fs::remove_all(downloadFolder(), ignored);
}

}  // namespace

std::string remoteVersionFolder(std::string_view version) {
  // Keeps the first two parts of the version: for "3.12.4" the dots are at 1 and 4, so "3.12" is
  // cut out and the result is "/cenzurka/3_12". With fewer than two dots `second` is npos and the
  // whole version is used.
  const std::size_t first = version.find('.');
  const std::size_t second =
      first == std::string_view::npos ? std::string_view::npos : version.find('.', first + 1);
  std::string folder = "/cenzurka/" + std::string(version.substr(0, second));
  std::replace(folder.begin(), folder.end(), '.', '_');
  return folder;
}

// Runs settings check, connection, transfer, unpacking and merge, and returns at the first stage
// that fails. A failed transfer is told through `blad`, the other failures through `powod`; the
// merge's own result goes into `wynik`.
WynikPobierania PobierzWzory(Rozmowa& rozmowa) {
  WynikPobierania result;
  const DownloadSettings settings = readDownloadSettings();
  if (std::string missing = missingDownloadSettings(settings); !missing.empty()) {
    result.powod = std::move(missing);
    return result;
  }
  SftpClient client;
  if (SftpResult connected = client.connect(downloadServer(settings)); !connected) {
    result.powod = connected.message;
    return result;
  }

  std::error_code error;
  fs::create_directories(downloadFolder(), error);
  WaitWindow& wait = rozmowa.waitWindow();
  bool stopped = false;
  {
    wait.ShowWaitWindowCancellable(false, kProszeCzekac, kCancellableKind, 0, 0);
    const WaitWindowGuard closeWindow(wait);
    result.blad = fetchAll(client, wait, remoteVersionFolder(kProductVersion));
    client.close();
    // A cancel that comes too late to stop the last transfer leaves `blad` a success, so it has to
    // be remembered separately.
    stopped = wait.WaitCancelled();
  }
  if (!result.blad) {
    return result;
  }

  const fs::path package = downloadFolder() / "wzory.zip";
  if (!fs::is_regular_file(package, error)) {
    result.powod = "Serwer nie przesłał pakietu wzorów.";
    return result;
  }
  Status extracted = Status::ok();
  {
    // `stopped` is overwritten below, so the earlier cancel is handed to the new window; otherwise
    // it would be lost before WgrajWzory.
    wait.ShowWaitWindowCancellable(stopped, kProszeCzekac, kCancellableKind, 0, 0);
    const WaitWindowGuard closeWindow(wait);
    extracted = extractZip(package, downloadFolder());
    // The zip is deleted whether or not it unpacked, so that only its contents are left for the
    // merge. Unpacking gets no cancel callback; a cancel is noticed only once it has ended.
    fs::remove(package, error);
    stopped = wait.WaitCancelled();
  }
  if (!extracted) {
    // A package unpacked in part must not be merged at the next start.
    removeDownloadFolder();
    result.powod = "Pakiet wzorów jest uszkodzony: " + extracted.error();
    return result;
  }
  result.wynik = WgrajWzory(stopped, rozmowa);
  if (result.wynik == -1) {
    result.powod = "Pakiet wzorów nie zawiera katalogu wzorów (szablony.ini).";
  }
  return result;
}

// Nothing is fetched unless the backup succeeded, since every failure branch after that relies on
// OdtworzWzory to bring the old templates back.
int pobierzWzoryZInternetu(Rozmowa& rozmowa) {
  WaitWindow& wait = rozmowa.waitWindow();
  if (!ZachowajWzory(wait)) {
    rozmowa.message(
        "Nie można zapisać kopii wzorów (archiwum/auto/szablony.CZK), więc pobieranie wzorów "
        "nie zostało rozpoczęte.",
        kBladCaption, Icon::Error);
    return -1;
  }
  const WynikPobierania pobrane = PobierzWzory(rozmowa);
  // A failed transfer is handled before `wynik` is looked at, because the merge never ran.
  if (!pobrane.blad) {
    removeDownloadFolder();
    switch (pobrane.blad.outcome) {
      case SftpOutcome::Closed:
        rozmowa.message(kPrzerwane, "Anulowanie pobierania", Icon::Warning);
        break;
      case SftpOutcome::Cancelled:
        rozmowa.message(kPrzerwane, "Błąd pobierania", Icon::Warning);
        break;
      default:
        rozmowa.message(std::string(kBlad) + "\r\n" + pobrane.blad.message, kBladCaption,
                        Icon::Error);
        break;
    }
    OdtworzWzory(wait);
    return -1;
  }
  switch (pobrane.wynik) {
    case 1:
      rozmowa.message("Pobieranie wzorów z Internetu zakończyło się sukcesem.",
                      "Wzory pobrane poprawnie.", Icon::Information);
      break;
    // The merge was cancelled: the unpacked package is discarded and the backup restored, so the
    // user is back at the earlier templates.
    case 0:
      removeDownloadFolder();
      rozmowa.message(kPrzerwane, "Anulowanie pobierania", Icon::Warning);
      OdtworzWzory(wait);
      break;
    default:
      rozmowa.message(
          pobrane.powod.empty() ? std::string(kBlad) : std::string(kBlad) + "\r\n" + pobrane.powod,
          kBladCaption, Icon::Error);
      OdtworzWzory(wait);
      break;
  }
  return pobrane.wynik;
}

}  // namespace cenzurka
