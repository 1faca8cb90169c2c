#include "app/backup.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <system_error>
#include <vector>

#include "platform/zip_archive.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/rozmowa.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kProszeCzekac = "Proszę czekać";
constexpr std::string_view kPictures = "pictures";
constexpr std::string_view kFrazy = "frazy";
constexpr std::string_view kKontaPlik = "cenzurka.dbp";
// The working copy of the tree: beside it, on the same disk, so that renames put it in place.
constexpr std::string_view kOdtwarzane = ".odtwarzane";
constexpr std::string_view kPoprzednie = ".poprzednie";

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

fs::path withSuffix(const fs::path& path, std::string_view suffix) {
  fs::path result = path;
  result += fsPath(suffix);
  return result;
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

// Puts new files and folders in the place of old ones by renames. Each old one stays beside its
// place until all are in, so that a failure on the way puts every old one back.
class Replacement {
 public:
  ~Replacement() { rollBack(); }

  bool replace(const fs::path& current, const fs::path& replacement) {
    Step step{current, withSuffix(current, kPoprzednie), false};
    std::error_code error;
    fs::remove_all(step.old, error);
    step.hadOld = fs::exists(fs::symlink_status(current, error));
    if (step.hadOld) {
      fs::rename(current, step.old, error);
      if (error) {
        return false;
      }
    }
    fs::rename(replacement, current, error);
    if (error) {
      if (step.hadOld) {
        fs::rename(step.old, current, error);
      }
      return false;
    }
    steps_.push_back(std::move(step));
    return true;
  }

  void rollBack() {
    std::error_code error;
    for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
      fs::remove_all(step->current, error);
      if (step->hadOld) {
        fs::rename(step->old, step->current, error);
      }
    }
    steps_.clear();
  }

  // The new ones stay; the old ones are deleted.
  void commit() {
    std::error_code error;
    for (const Step& step : steps_) {
      fs::remove_all(step.old, error);
    }
    steps_.clear();
  }

 private:
  struct Step {
    fs::path current;
    fs::path old;
    bool hadOld;
  };
  std::vector<Step> steps_;
};

// The templates and pictures an archive carried, into the data root when asked for; out of the
// extracted tree in any case. False when the data root's folders could not be replaced.
bool takeTemplates(const fs::path& extracted, bool restore, Replacement& replacement) {
  std::error_code error;
  const fs::path templates = extracted / fsPath(kSzablony);
  if (!fs::is_directory(templates, error)) {
    return true;
  }
  const fs::path pictures = extracted / fsPath(kPictures);
  bool done = true;
  if (restore) {
    // An archive without pictures leaves an empty pictures folder, as it left them.
    fs::create_directories(pictures, error);
    done = replacement.replace(underDataRoot(kSzablony), templates) &&
           replacement.replace(underDataRoot(kPictures), pictures);
  }
  fs::remove_all(templates, error);
  fs::remove_all(pictures, error);
  return done;
}

// Phrase lists the archive carried at its top level: kept as <name>.cs_ in frazy, which the next
// start merges into the lists, or dropped.
void takePhrases(const fs::path& tree, bool restore) {
  std::error_code error;
  std::vector<fs::path> lists;
  for (fs::directory_iterator it(tree, error), end; !error && it != end; it.increment(error)) {
    std::error_code kind;
    if (!isHidden(it->path()) && it->is_regular_file(kind) && hasExtension(it->path(), ".csv")) {
      lists.push_back(it->path());
    }
  }
  const fs::path frazy = underDataRoot(kFrazy);
  if (restore) {
    fs::create_directories(frazy, error);
  }
  for (const fs::path& list : lists) {
    if (restore) {
      fs::path moved = frazy / list.filename();
      moved.replace_extension(".cs_");
      fs::rename(list, moved, error);
    } else {
      fs::remove(list, error);
    }
  }
}

// The extracted tree and the automatic copy reach the disk before the old data go.
void flushToDisk(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::syncfs(fd);
    ::close(fd);
  }
}

void repairEndings() {
  std::vector<std::string> units;
  TFileFunctions::ListujJednostki(units);
  for (const std::string& unit : units) {
    for (const std::string& klasa : TFileFunctions::ListujKlasy(unit)) {
      std::error_code error;
      for (fs::directory_iterator it(classFolder(unit, klasa), error), end; !error && it != end;
           it.increment(error)) {
        std::error_code kind;
        if (!isHidden(it->path()) && it->is_regular_file(kind) &&
            hasExtension(it->path(), ".xml")) {
          TFileFunctions::NaprawKoncowki(it->path());
        }
      }
    }
  }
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
  bool restored = false;
  try {
    WaitWindow& wait = rozmowa.waitWindow();
    WaitWindowGuard closeWait(wait);
    wait.ShowWaitWindow(std::string(kProszeCzekac), 3, 0, 0);
    AutoArchiwum(kAutomatycznaKopia);

    const fs::path tree = underDataRoot(kSwiadectwa);
    const fs::path extracted = withSuffix(tree, kOdtwarzane);
    fs::remove_all(extracted, error);
    // The data in place are touched only once the whole archive has been extracted.
    if (extractZip(archive, extracted)) {
      flushToDisk(extracted);
      Replacement replacement;
      const fs::path accounts = extracted / fsPath(kKontaPlik);
      restored = takeTemplates(extracted, options.wzory, replacement) &&
                 (!fs::is_regular_file(accounts, error) ||
                  replacement.replace(underDataRoot(kKontaPlik), accounts)) &&
                 replacement.replace(tree, extracted);
      if (restored) {
        replacement.commit();
        takePhrases(tree, options.frazy);
        repairEndings();
      }
    }
    fs::remove_all(extracted, error);
  } catch (const std::exception&) {
    restored = false;
  }
  if (!restored) {
    rozmowa.message(kOdtwarzanieNieudane, kOdtwarzanieZakonczone, Icon::Warning);
    return RestoreResult::Failed;
  }
  rozmowa.message(kOdtwarzanieUdane, kOdtwarzanieZakonczone, Icon::Information);
  return RestoreResult::ProgramEnds;
}

}  // namespace cenzurka
