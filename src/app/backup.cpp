#include "app/backup.h"

#include <algorithm>
#include <exception>
#include <future>
#include <system_error>
#include <vector>

#include "platform/zip_archive.h"
#include "store/atomic_file.h"
#include "store/durable_batch.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/restore_journal.h"
#include "store/rozmowa.h"
#include "store/tree_removal.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kProszeCzekac = "Proszę czekać";
constexpr std::string_view kPictures = "pictures";
constexpr std::string_view kFrazy = "frazy";
constexpr std::string_view kKontaPlik = "cenzurka.dbp";
// The working copy of the tree: beside it, on the same disk, so that renames put it in place.
constexpr std::string_view kOdtwarzane = "świadectwa.odtwarzane";

const std::string kBrakUczniow =
    "Nie można zarchiwizować danych, gdy w bazie nie ma żadnych uczniów.";
const std::string kBrakUczniowTytul = "Brak uczniów w bazie";
const std::string kZastapic =
    "Plik archiwum o podanej nazwie już istnieje - czy chcesz go zastąpić?";
const std::string kZastapicTytul = "Czy zastąpić plik?";
const std::string kBladDanych =
    "Nie można zarchiwizować danych. Proszę sprawdzić czy na dysku znajduje się wystarczająca "
    "ilość miejsca.";
const std::string kBladKont = "Nie można zarchiwizować danych o użytkownikach.";
const std::string kBladEksportu = "Błąd eksportu";
const std::string kSukcesArchiwizacji = "Archiwizacja danych przebiegła pomyślnie!";
const std::string kArchiwizacjaZakonczona = "Archiwizacja zakończona";
const std::string kBladArchiwizacji = "Wystąpił błąd archiwizacji.";
const std::string kBladArchiwizacjiTytul = "Błąd archiwizacji";
const std::string kBrakPliku = "Podany plik archiwum nie istnieje na dysku.";
const std::string kBrakPlikuTytul = "Plik nie istnieje";
const std::string kPytanieOdtwarzanie =
    "Operacja odtwarzania danych spowoduje usunięcie wszystkich danych uczniów w programie \r\n"
    "i zastąpienie ich danymi odtwarzanymi z archiwum. Czy chcesz kontynuować?";
const std::string kPytanieOdtwarzanieTytul = "Czy usunąć wszystkie istniejące świadectwa?";
const std::string kOdtwarzanieNieudane = "Operacja odtwarzania danych z archiwum nie powiodła się.";
// The program closes itself after a restore: the message says so before it happens.
const std::string kOdtwarzanieUdane =
    "Operacja odtwarzania danych z archiwum wykonana pomyślnie. Program zostanie teraz "
    "zamknięty – należy uruchomić go ponownie.";
const std::string kOdtwarzanieZakonczone = "Odtwarzanie danych zakończone.";
const std::string kBezUczniow =
    "Wybrane archiwum nie zawiera danych żadnego ucznia. Po odtworzeniu w programie nie będzie "
    "żadnego ucznia. Czy mimo to chcesz kontynuować?";
const std::string kBezUczniowTytul = "Archiwum bez uczniów";

bool isHidden(const fs::path& entry) {
  const std::string name = utf8(entry.filename());
  return !name.empty() && name.front() == '.';
}

bool hasExtension(const fs::path& file, std::string_view extension) {
  std::string ext = utf8(file.extension());
  for (char& c : ext) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return ext == extension;
}

// The phrase lists <root>/frazy/*.csv at the top level of the archive.
Status addPhrases(ZipWriter& writer) {
  const fs::path folder = underDataRoot(kFrazy);
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    return Status::ok();
  }
  std::vector<fs::path> lists;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code kind;
    if (it->is_regular_file(kind) && hasExtension(it->path(), ".csv")) {
      lists.push_back(it->path());
    }
  }
  if (error) {
    return Status::failure("Nie można odczytać folderu " + utf8(folder) + ".");
  }
  std::sort(lists.begin(), lists.end());
  for (const fs::path& list : lists) {
    if (Status added = writer.addFile(list, utf8(list.filename())); !added) {
      return added;
    }
  }
  return Status::ok();
}

// The templates and pictures an archive carried go into the swap when asked for; otherwise out of
// the extracted tree.
void takeTemplates(const fs::path& extracted, bool restore, Swap& swap) {
  std::error_code error;
  const fs::path templates = extracted / fsPath(kSzablony);
  if (!fs::is_directory(templates, error)) {
    return;
  }
  const fs::path pictures = extracted / fsPath(kPictures);
  if (restore) {
    // An archive without pictures leaves an empty pictures folder, as it left them.
    fs::create_directories(pictures, error);
    for (const std::string_view folder : {kSzablony, kPictures}) {
      swap.items.push_back(
          {std::string(folder), std::string(kOdtwarzane) + "/" + std::string(folder)});
    }
    return;
  }
  fs::remove_all(templates, error);
  fs::remove_all(pictures, error);
}

// A student file of an archive: "<unit>/<class>/<name>.xml", with `folders` of the unit and the
// class set to them.
bool isStudentEntry(std::string_view name, std::vector<std::string>* folders = nullptr) {
  const fs::path path = fsPath(name);
  std::vector<fs::path> parts(path.begin(), path.end());
  if (parts.size() != 3 || !hasExtension(path, ".xml") || isHidden(path) ||
      parts[0] == fsPath(kSzablony) || parts[0] == fsPath(kPictures)) {
    return false;
  }
  if (folders != nullptr) {
    *folders = {utf8(parts[0]), utf8(parts[1])};
  }
  return true;
}

// Whether an archive holds at least one student file.
bool holdsStudent(const std::vector<std::string>& names) {
  return std::any_of(names.begin(), names.end(),
                     [](const std::string& name) { return isStudentEntry(name); });
}

// A student file that the ending repair reaches: the listing of units and classes skips hidden
// folders.
bool isListedStudentEntry(std::string_view name) {
  std::vector<std::string> folders;
  return isStudentEntry(name, &folders) &&
         std::none_of(folders.begin(), folders.end(),
                      [](const std::string& folder) { return isHidden(fsPath(folder)); });
}

}  // namespace

std::string proposedArchiveName() {
  return "Archiwum z dnia " + archiveDate() + ".CZK";
}

bool backUpData(const fs::path& archive, const BackupOptions& options, Rozmowa& rozmowa) {
  if (!TFileFunctions::CzyJestUczen(rozmowa)) {
    rozmowa.message(kBrakUczniow, kBrakUczniowTytul, Icon::Information);
    return false;
  }
  std::error_code error;
  if (fs::exists(archive, error) &&
      rozmowa.ask(kZastapic, kZastapicTytul, Icon::Question, Buttons::YesNo) != Answer::Yes) {
    return false;
  }
  bool dataWritten = false;
  bool accountsAdded = false;
  try {
    WaitWindow& wait = rozmowa.waitWindow();
    WaitWindowGuard closeWait(wait);
    wait.ShowWaitWindow(std::string(kProszeCzekac), 1, 100, 0);
    // A replaced archive stays whole until the new one is written.
    ZipWriter writer(archive);
    if (writer.addTree(underDataRoot(kSwiadectwa), {}) && (!options.frazy || addPhrases(writer)) &&
        (!options.wzory || addTemplatesAndPictures(writer))) {
      accountsAdded = writer.addFile(underDataRoot(kKontaPlik), kKontaPlik).isOk();
      int percent = 0;
      dataWritten = writer
                        .close([&](double done) {
                          for (; percent < static_cast<int>(done * 100); ++percent) {
                            wait.StepWaitProgress();
                          }
                        })
                        .isOk();
    }
  } catch (const std::exception&) {
    rozmowa.message(kBladArchiwizacji, kBladArchiwizacjiTytul, Icon::Warning);
    return false;
  }
  if (!dataWritten) {
    rozmowa.message(kBladDanych, kBladEksportu, Icon::Warning);
    return false;
  }
  if (!accountsAdded) {
    rozmowa.message(kBladKont, kBladEksportu, Icon::Warning);
  } else {
    rozmowa.message(kSukcesArchiwizacji + "\r\nPlik archiwum: " + utf8(archive),
                    kArchiwizacjaZakonczona, Icon::Information);
  }
  return true;
}

RestoreResult restoreData(const fs::path& archive, const RestoreOptions& options,
                          Rozmowa& rozmowa) {
  std::error_code error;
  if (!fs::is_regular_file(archive, error)) {
    rozmowa.message(kBrakPliku, kBrakPlikuTytul, Icon::Information);
    return RestoreResult::Stopped;
  }
  if (rozmowa.ask(kPytanieOdtwarzanie, kPytanieOdtwarzanieTytul, Icon::Question,
                  Buttons::YesNoDefaultNo) != Answer::Yes) {
    return RestoreResult::Stopped;
  }
  std::vector<std::string> names;
  if (listZipEntries(archive, names) && !holdsStudent(names) &&
      rozmowa.ask(kBezUczniow, kBezUczniowTytul, Icon::Warning, Buttons::YesNo) != Answer::Yes) {
    return RestoreResult::Stopped;
  }
  Status restored = Status::ok();
  try {
    WaitWindow& wait = rozmowa.waitWindow();
    WaitWindowGuard closeWait(wait);
    wait.ShowWaitWindow(std::string(kProszeCzekac), 3, 0, 0);
    // The copy of the data being replaced is packed on a second thread while the archive is
    // extracted; it is complete and on disk before the swap replaces anything. Where no thread can
    // be started it is made by the wait below.
    std::future<fs::path> automaticCopy =
        std::async(std::launch::async | std::launch::deferred, AutoArchiwum, kAutomatycznaKopia);

    const fs::path extracted = underDataRoot(kOdtwarzane);
    removeTree(extracted);
    // The grammatical endings are repaired as each student file is extracted, from the text in
    // hand; the few documents that need it are saved together. Errors are ignored.
    DurableBatch repairs;
    ExtractOptions extraction;
    extraction.wanted = isListedStudentEntry;
    extraction.heard = [&repairs](std::string_view, const fs::path& file, std::string_view text) {
      TFileFunctions::NaprawKoncowki(file, text, repairs);
    };
    // A document the archive holds as it is in place is not copied but linked: deleting the
    // replaced tree then frees nothing on the disk for it (freeing is what deleting costs).
    extraction.unchangedIn = underDataRoot(kSwiadectwa);
    // The data in place are touched only once the whole archive has been extracted.
    restored = extractZip(archive, extracted, "*", {}, extraction);
    if (restored) {
      static_cast<void>(repairs.commit());
      // The extracted files are written without flushes of their own: one for all of them.
      restored = flushFilesystem(extracted);
    }
    automaticCopy.wait();
    if (restored) {
      Swap swap;
      swap.finishRestore = true;
      swap.keepPhrases = options.frazy;
      swap.endingsRepaired = true;
      swap.workFolder = std::string(kOdtwarzane);
      takeTemplates(extracted, options.wzory, swap);
      if (fs::is_regular_file(extracted / fsPath(kKontaPlik), error)) {
        swap.items.push_back(
            {std::string(kKontaPlik), std::string(kOdtwarzane) + "/" + std::string(kKontaPlik)});
      }
      swap.items.push_back({std::string(kSwiadectwa), std::string(kOdtwarzane)});
      restored = swapIntoPlace(swap);
    }
    removeTree(extracted);
  } catch (const std::exception& failure) {
    restored = Status::failure(failure.what());
  }
  if (!restored) {
    rozmowa.message(kOdtwarzanieNieudane + "\r\n" + restored.error(), kOdtwarzanieZakonczone,
                    Icon::Warning);
    return RestoreResult::Failed;
  }
  rozmowa.message(kOdtwarzanieUdane, kOdtwarzanieZakonczone, Icon::Information);
  return RestoreResult::ProgramEnds;
}

}  // namespace cenzurka
