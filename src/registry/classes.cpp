/*
 * Adds, renames and deletes the classes of a unit, each class being a folder inside the unit's
 * folder. A post runs its checks in a fixed order, blank name, cleaned name, length, clash, and
 * stops at the first refusal, so the disk changes only after all of them pass. The folder work
 * itself goes to the shared helpers, which take this file's message set and its test for what
 * keeps a class from being deleted. Closing the frame stores the active unit.
 */
#include "registry/classes.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>
#include <vector>

#include "registry/folder_entries.h"
#include "registry/folder_names.h"
#include "store/encoding.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/rozmowa.h"
#include "store/settings.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

constexpr Notice kNoUnit{"Aby dodać klasę, należy wcześniej utworzyć jednostkę.",
                         "Nie można dodać klasy"};
constexpr Notice kRequired{"Należy wypełnić wszystkie wymagane pola.",
                           "Nie wypełniono wymaganych danych."};
constexpr Notice kExists{"Istnieje już taka klasa w tej jednostce", "Błąd nazwy klasy"};
// Renaming a class reports the same text as renaming a unit.
constexpr FolderNotices kClassNotices{
    {"Dodanie klasy nie powiodło się. Sprawdź, czy w nazwie jednostki nie ma znaków "
     "niedozwolonych - znaków zapytania, znaku / lub \\",
     "Błąd dodawania jednostki"},
    {"Zmiana nazwy jednostki nie powiodła się. Sprawdź, czy w nazwie jednostki nie ma znaków "
     "niedozwolonych - znaków zapytania, znaku / lub \\",
     "Błąd edycji jednostki"},
    "Czy na pewno chcesz skasować zaznaczoną klasę?",
    {"Nie można usunąć wybranej klasy ponieważ zawiera ona uczniów. Aby usunąć klasę najpierw "
     "usuń uczniów.",
     "Nie można usunąć klasy"},
    {"Usunięcie klasy nie powiodło się.", "Błąd usuwania klasy"},
};

// The lambda takes unsigned char because std::toupper is undefined for negative values, which the
// bytes of Polish letters in UTF-8 would give as plain char.
std::string upperAscii(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper;
}

// A visible file that is not an INI file (a student or anything else) keeps a class alive;
// sub-folders do not.
bool holdsBlockingFile(const fs::path& folder, std::error_code& error) {
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const fs::path& entry = it->path();
    // Kept apart from `error`, so an entry whose type cannot be read does not end the loop; it
    // counts as a file and can block the deletion.
    std::error_code typeError;
    if (isHiddenEntry(entry) || it->is_directory(typeError)) {
      continue;
    }
    if (upperPolish(utf8(entry.extension())) != ".INI") {
      return true;
    }
  }
  return false;
}

}  // namespace

std::string classNameTooLong() {
  return "Nazwa klasy może mieć najwyżej " + std::to_string(kMaxClassNameLength) + " znaków.";
}

bool canAddClass(Rozmowa& rozmowa) {
  std::vector<std::string> units;
  TFileFunctions::ListujJednostki(units);
  if (units.empty()) {
    inform(rozmowa, kNoUnit);
    return false;
  }
  return true;
}

ClassPostResult postClass(std::string_view unit, EditMode mode, std::string_view nazwa,
                          std::string_view oldName, Rozmowa& rozmowa) {
  ClassPostResult result;
  result.nazwa = std::string(nazwa);
  // Blanks alone make no folder name a class could be found by again.
  if (trimmedName(nazwa).empty()) {
    result.nameInvalid = true;
    inform(rozmowa, kRequired);
    return result;
  }
  const std::string name = TFileFunctions::PoprawNazwe(nazwa);
  // From here on a refusal hands the cleaned name back to the editor; only a blank name returns as
  // it was typed.
  result.nazwa = name;
  // The length is measured on the cleaned name, since that is what becomes the folder name.
  if (!nameFitsLimit(name, kMaxClassNameLength, mode == EditMode::Edit ? oldName : "")) {
    result.nameInvalid = true;
    inform(rozmowa, {classNameTooLong(), kClassNameTooLongCaption});
    return result;
  }
  const std::string old = mode == EditMode::Edit ? std::string(oldName) : std::string();
  const fs::path target = classFolder(unit, name);
  const fs::path source = classFolder(unit, old);

  // A change of ASCII letter case alone is no clash; any other name that the unit already holds
  // (in any case) is.
  const bool caseChangeOnly =
      mode == EditMode::Edit && (upperAscii(old) == name || upperAscii(name) == old);
  std::error_code error;
  // Renaming "1a" to "1A" takes the first branch: where the file system ignores case, the target
  // exists but is the same folder as the source, so there is no clash; where case counts, a
  // separate "1A" folder is one. Posting an unchanged name never clashes. For a new class `old` is
  // empty, so a folder with the same name in any case refuses it.
  const bool clash = caseChangeOnly ? name != old && fs::exists(target, error) &&
                                          !fs::equivalent(source, target, error)
                                    : hasFolderIgnoringCase(unitFolder(unit), name) && name != old;
  if (clash) {
    result.nameInvalid = true;
    inform(rozmowa, kExists);
    return result;
  }

  // A failure here leaves `nameInvalid` false: the message is shown, but the name is not marked as
  // wrong.
  result.posted = createOrRenameFolder(mode, source, target, kClassNotices, rozmowa);
  return result;
}

DeleteOutcome deleteClass(std::string_view unit, std::string_view klasa, Trash& trash,
                          Rozmowa& rozmowa) {
  // The scan reports a read failure through its error argument, which deleteFolder checks before
  // it trusts the answer.
  return deleteFolder(classFolder(unit, klasa), holdsBlockingFile, trash, kClassNotices, rozmowa);
}

Status handOverFromClasses(const std::optional<std::string>& activeUnit) {
  // With the unit unchanged nothing is written, so the stored class and student survive.
  if (!activeUnit || *activeUnit == readHandOver().jednostka) {
    return Status::ok();
  }
  return writeHandOver({*activeUnit, {}, {}});
}

}  // namespace cenzurka
