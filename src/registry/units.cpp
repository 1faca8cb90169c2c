#include "registry/units.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "registry/folder_names.h"
#include "registry/trash.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/polish_collation.h"
#include "store/rozmowa.h"
#include "store/school_kinds.h"
#include "store/settings.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kRequired = "Musisz wypełnić wszystkie wymagane pola!";
constexpr std::string_view kRequiredCaption = "Nie wypełniono wymaganych pól.";
constexpr std::string_view kUnknownKindCaption = "Nieznany rodzaj jednostki";
constexpr std::string_view kTooLongCaption = "Za długa nazwa jednostki";
constexpr std::string_view kExists = "Istnieje już taka jednostka";
constexpr std::string_view kExistsCaption = "Błąd nazwy szkoły";
constexpr std::string_view kCreateFailed =
    "Dodanie jednostki nie powiodło się. Sprawdź, czy w nazwie jednostki nie ma znaków "
    "niedozwolonych - znaków zapytania, znaku / lub \\";
constexpr std::string_view kCreateFailedCaption = "Błąd dodawania jednostki";
constexpr std::string_view kRenameFailed =
    "Zmiana nazwy jednostki nie powiodła się. Sprawdź, czy w nazwie jednostki nie ma znaków "
    "niedozwolonych - znaków zapytania, znaku / lub \\";
constexpr std::string_view kRenameFailedCaption = "Błąd edycji jednostki";
constexpr std::string_view kDeleteQuestion = "Czy na pewno chcesz skasować zaznaczoną jednostkę ?";
constexpr std::string_view kDeleteQuestionCaption = "Czy na pewno skasować";
constexpr std::string_view kHasClasses =
    "Nie można usunąć wybranej jednostki ponieważ zawiera ona przypisane klasy. Aby usunąć "
    "jednostkę najpierw usuń klasy.";
constexpr std::string_view kHasClassesCaption = "Nie można usunąć jednostki";
constexpr std::string_view kDeleteFailed = "Usunięcie jednostki nie powiodło się.";
constexpr std::string_view kDeleteFailedCaption = "Błąd usuwania jednostki";

void inform(Rozmowa& rozmowa, std::string_view text, std::string_view caption) {
  rozmowa.message(std::string(text), std::string(caption), Icon::Information);
}

bool isSchoolKind(std::string_view kind) {
  return std::find(kSchoolKinds.begin(), kSchoolKinds.end(), kind) != kSchoolKinds.end();
}

std::string schoolKindList() {
  std::string list;
  for (const std::string_view kind : kSchoolKinds) {
    list += list.empty() ? "" : ", ";
    list += kind;
  }
  return list;
}

// Sub-folders of a unit that are not hidden: its classes.
bool holdsVisibleFolder(const fs::path& folder, std::error_code& error) {
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code typeError;
    if (!isHiddenEntry(it->path()) && it->is_directory(typeError)) {
      return true;
    }
  }
  return false;
}

std::string unitNameTooLong() {
  return "Nazwa jednostki może mieć najwyżej " + std::to_string(kMaxUnitNameLength) + " znaków.";
}

}  // namespace

std::vector<UnitRow> listUnits() {
  std::vector<std::string> names;
  std::vector<std::string> kinds;
  TFileFunctions::ListujJednostki(names, &kinds);
  std::vector<UnitRow> rows;
  for (std::size_t i = 0; i < names.size(); ++i) {
    rows.push_back({names[i], kinds[i]});
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const UnitRow& a, const UnitRow& b) { return lessPolish(a.nazwa, b.nazwa); });
  return rows;
}

std::vector<std::string> unitTabs() {
  std::vector<std::string> names;
  TFileFunctions::ListujJednostki(names);
  // The file system's order is alphabetical on Windows but arbitrary elsewhere.
  sortPolish(names);
  return names;
}

std::optional<std::size_t> storedUnitTab(const std::vector<std::string>& tabs) {
  const std::string stored = readHandOver().jednostka;
  if (stored.empty()) {
    return std::nullopt;
  }
  const auto tab = std::find(tabs.begin(), tabs.end(), stored);
  if (tab == tabs.end()) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(tab - tabs.begin());
}

UnitForm unitForm(std::string_view unit) {
  const UnitSettings settings = readUnitSettings(unit);
  return {std::string(unit), settings.rodzajSzkoly, settings.autoPromocja, settings.tylkoNoweWzory};
}

UnitPostResult postUnit(EditMode mode, const UnitForm& form, std::string_view oldName,
                        Rozmowa& rozmowa) {
  UnitPostResult result;
  result.nazwa = form.nazwa;
  // A name of blanks only would name the folder świadectwa itself once trimmed.
  result.nameInvalid = trimmedName(form.nazwa).empty();
  result.kindInvalid = form.rodzajSzkoly.empty();
  if (result.nameInvalid || result.kindInvalid) {
    inform(rozmowa, kRequired, kRequiredCaption);
    return result;
  }
  if (!isSchoolKind(form.rodzajSzkoly)) {
    result.kindInvalid = true;
    inform(rozmowa,
           "„" + form.rodzajSzkoly +
               "” nie jest rodzajem jednostki. Wybierz jeden z rodzajów: " + schoolKindList() + ".",
           kUnknownKindCaption);
    return result;
  }

  const std::string name = trimmedName(TFileFunctions::PoprawNazwe(form.nazwa));
  result.nazwa = name;
  if (!nameFitsLimit(name, kMaxUnitNameLength, mode == EditMode::Edit ? oldName : "")) {
    result.nameInvalid = true;
    inform(rozmowa, unitNameTooLong(), kTooLongCaption);
    return result;
  }
  const fs::path target = unitFolder(name);
  const fs::path source = mode == EditMode::Edit ? unitFolder(oldName) : fs::path();
  std::error_code error;
  const bool renamesOntoAnother = mode == EditMode::Edit && name != oldName &&
                                  fs::exists(target, error) &&
                                  !fs::equivalent(source, target, error);
  if ((hasFolderIgnoringCase(underDataRoot(kSwiadectwa), name) &&
       !sameNameIgnoringCase(name, mode == EditMode::Edit ? oldName : std::string_view())) ||
      renamesOntoAnother) {
    result.nameInvalid = true;
    inform(rozmowa, kExists, kExistsCaption);
    return result;
  }

  if (mode == EditMode::New) {
    if (!fs::create_directory(target, error) || error) {
      inform(rozmowa, kCreateFailed, kCreateFailedCaption);
      return result;
    }
  } else if (name != oldName) {
    fs::rename(source, target, error);
    if (error) {
      inform(rozmowa, kRenameFailed, kRenameFailedCaption);
      return result;
    }
  }

  const Status written =
      writeUnitSettings(name, {form.rodzajSzkoly, form.autoPromocja, form.tylkoNoweWzory});
  if (!written) {
    // Undo the folder change, so that the user can post again from where he was.
    std::error_code ignored;
    if (mode == EditMode::New) {
      fs::remove(target, ignored);
    } else if (name != oldName) {
      fs::rename(target, source, ignored);
    }
    inform(rozmowa, written.error(),
           mode == EditMode::New ? kCreateFailedCaption : kRenameFailedCaption);
    return result;
  }
  result.posted = true;
  return result;
}

DeleteOutcome deleteUnit(std::string_view unit, Trash& trash, Rozmowa& rozmowa) {
  if (rozmowa.ask(std::string(kDeleteQuestion), std::string(kDeleteQuestionCaption), Icon::Warning,
                  Buttons::YesNo) != Answer::Yes) {
    return DeleteOutcome::Declined;
  }
  const fs::path folder = unitFolder(unit);
  std::error_code error;
  const bool holdsClass = holdsVisibleFolder(folder, error);
  if (error) {
    inform(rozmowa, kDeleteFailed, kDeleteFailedCaption);
    return DeleteOutcome::Failed;
  }
  if (holdsClass) {
    inform(rozmowa, kHasClasses, kHasClassesCaption);
    return DeleteOutcome::Refused;
  }
  if (!trash.moveToTrash(folder)) {
    inform(rozmowa, kDeleteFailed, kDeleteFailedCaption);
    return DeleteOutcome::Failed;
  }
  return DeleteOutcome::Deleted;
}

}  // namespace cenzurka
