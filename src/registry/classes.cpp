#include "registry/classes.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>
#include <vector>

#include "registry/folder_names.h"
#include "registry/trash.h"
#include "store/encoding.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/rozmowa.h"
#include "store/settings.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kNoUnit = "Aby dodać klasę, należy wcześniej utworzyć jednostkę.";
constexpr std::string_view kNoUnitCaption = "Nie można dodać klasy";
constexpr std::string_view kRequired = "Należy wypełnić wszystkie wymagane pola.";
constexpr std::string_view kRequiredCaption = "Nie wypełniono wymaganych danych.";
constexpr std::string_view kExists = "Istnieje już taka klasa w tej jednostce";
constexpr std::string_view kExistsCaption = "Błąd nazwy klasy";
constexpr std::string_view kCreateFailed =
    "Dodanie klasy nie powiodło się. Sprawdź, czy w nazwie jednostki nie ma znaków "
    "niedozwolonych - znaków zapytania, znaku / lub \\";
constexpr std::string_view kCreateFailedCaption = "Błąd dodawania jednostki";
constexpr std::string_view kRenameFailed =
    "Zmiana nazwy jednostki nie powiodła się. Sprawdź, czy w nazwie jednostki nie ma znaków "
    "niedozwolonych - znaków zapytania, znaku / lub \\";
constexpr std::string_view kRenameFailedCaption = "Błąd edycji jednostki";
constexpr std::string_view kDeleteQuestion = "Czy na pewno chcesz skasować zaznaczoną klasę?";
constexpr std::string_view kDeleteQuestionCaption = "Czy na pewno skasować";
constexpr std::string_view kHasStudents =
    "Nie można usunąć wybranej klasy ponieważ zawiera ona uczniów. Aby usunąć klasę najpierw "
    "usuń uczniów.";
constexpr std::string_view kHasStudentsCaption = "Nie można usunąć klasy";
constexpr std::string_view kDeleteFailed = "Usunięcie klasy nie powiodło się.";
constexpr std::string_view kDeleteFailedCaption = "Błąd usuwania klasy";

void inform(Rozmowa& rozmowa, std::string_view text, std::string_view caption) {
  rozmowa.message(std::string(text), std::string(caption), Icon::Information);
}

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
    inform(rozmowa, kNoUnit, kNoUnitCaption);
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
    inform(rozmowa, kRequired, kRequiredCaption);
    return result;
  }
  const std::string name = TFileFunctions::PoprawNazwe(nazwa);
  result.nazwa = name;
  if (!nameFitsLimit(name, kMaxClassNameLength, mode == EditMode::Edit ? oldName : "")) {
    result.nameInvalid = true;
    inform(rozmowa, classNameTooLong(), kClassNameTooLongCaption);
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
  const bool clash = caseChangeOnly ? name != old && fs::exists(target, error) &&
                                          !fs::equivalent(source, target, error)
                                    : hasFolderIgnoringCase(unitFolder(unit), name) && name != old;
  if (clash) {
    result.nameInvalid = true;
    inform(rozmowa, kExists, kExistsCaption);
    return result;
  }

  if (mode == EditMode::New) {
    if (!fs::create_directory(target, error) || error) {
      inform(rozmowa, kCreateFailed, kCreateFailedCaption);
      return result;
    }
  } else if (name != old) {
    fs::rename(source, target, error);
    if (error) {
      inform(rozmowa, kRenameFailed, kRenameFailedCaption);
      return result;
    }
  }
  result.posted = true;
  return result;
}

DeleteOutcome deleteClass(std::string_view unit, std::string_view klasa, Trash& trash,
                          Rozmowa& rozmowa) {
  if (rozmowa.ask(std::string(kDeleteQuestion), std::string(kDeleteQuestionCaption), Icon::Warning,
                  Buttons::YesNo) != Answer::Yes) {
    return DeleteOutcome::Declined;
  }
  const fs::path folder = classFolder(unit, klasa);
  std::error_code error;
  const bool blocked = holdsBlockingFile(folder, error);
  if (error) {
    inform(rozmowa, kDeleteFailed, kDeleteFailedCaption);
    return DeleteOutcome::Failed;
  }
  if (blocked) {
    inform(rozmowa, kHasStudents, kHasStudentsCaption);
    return DeleteOutcome::Refused;
  }
  if (!trash.moveToTrash(folder)) {
    inform(rozmowa, kDeleteFailed, kDeleteFailedCaption);
    return DeleteOutcome::Failed;
  }
  return DeleteOutcome::Deleted;
}

Status handOverFromClasses(const std::optional<std::string>& activeUnit) {
  if (!activeUnit || *activeUnit == readHandOver().jednostka) {
    return Status::ok();
  }
  return writeHandOver({*activeUnit, {}, {}});
}

}  // namespace cenzurka
