/*
 * Lists the units, reads their settings and carries out posting and deleting, where a unit is a
 * folder and its kind and flags are settings stored under its name. postUnit() checks the form
 * first, then the cleaned name, then clashes with other units, and only then changes the disk: the
 * folder first, the settings second. If the settings cannot be written, it tries to take the
 * folder change back. Refusals are told through the Rozmowa passed in and returned as flags for
 * the labels.
 */
#include "registry/units.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "registry/folder_entries.h"
#include "registry/folder_names.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/polish_collation.h"
#include "store/rozmowa.h"
#include "store/school_kinds.h"
#include "store/settings.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

constexpr Notice kRequired{"Musisz wypełnić wszystkie wymagane pola!",
                           "Nie wypełniono wymaganych pól."};
constexpr std::string_view kUnknownKindCaption = "Nieznany rodzaj jednostki";
constexpr std::string_view kTooLongCaption = "Za długa nazwa jednostki";
constexpr Notice kExists{"Istnieje już taka jednostka", "Błąd nazwy szkoły"};
// Texts for the shared folder helpers; postUnit() also borrows the create and rename captions when
// writing the settings fails.
constexpr FolderNotices kUnitNotices{
    {"Dodanie jednostki nie powiodło się. Sprawdź, czy w nazwie jednostki nie ma znaków "
     "niedozwolonych - znaków zapytania, znaku / lub \\",
     "Błąd dodawania jednostki"},
    {"Zmiana nazwy jednostki nie powiodła się. Sprawdź, czy w nazwie jednostki nie ma znaków "
     "niedozwolonych - znaków zapytania, znaku / lub \\",
     "Błąd edycji jednostki"},
    "Czy na pewno chcesz skasować zaznaczoną jednostkę ?",
    {"Nie można usunąć wybranej jednostki ponieważ zawiera ona przypisane klasy. Aby usunąć "
     "jednostkę najpierw usuń klasy.",
     "Nie można usunąć jednostki"},
    {"Usunięcie jednostki nie powiodło się.", "Błąd usuwania jednostki"},
};

bool isSchoolKind(std::string_view kind) {
  return std::find(kSchoolKinds.begin(), kSchoolKinds.end(), kind) != kSchoolKinds.end();
}

std::string schoolKindList() {
  std::string list;
  for (const std::string_view kind : kSchoolKinds) {
    // The separator goes before each kind but the first, so none is left at the end.
    list += list.empty() ? "" : ", ";
    list += kind;
  }
  return list;
}

// Sub-folders of a unit that are not hidden: its classes.
bool holdsVisibleFolder(const fs::path& folder, std::error_code& error) {
  // The error_code overloads report instead of throwing. A failed open or step ends the loop with
  // the cause in `error`, which the caller needs, as false alone also means that no class was
  // found.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    // Kept apart from `error`, so that one entry whose type cannot be read is passed over without
    // ending the scan.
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
    // Both vectors are filled in parallel, so index i means the same unit in each. They are joined
    // before sorting, which keeps every kind with its name.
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
  // The typed text is the default answer, so a refusal before the cleaning step leaves the editor
  // as it was.
  result.nazwa = form.nazwa;
  // A name of blanks only would name the folder świadectwa itself once trimmed.
  result.nameInvalid = trimmedName(form.nazwa).empty();
  result.kindInvalid = form.rodzajSzkoly.empty();
  // Both flags are set before this test, so one message can go with two red labels.
  if (result.nameInvalid || result.kindInvalid) {
    inform(rozmowa, kRequired);
    return result;
  }
  if (!isSchoolKind(form.rodzajSzkoly)) {
    result.kindInvalid = true;
    const std::string text =
        "„" + form.rodzajSzkoly +
        "” nie jest rodzajem jednostki. Wybierz jeden z rodzajów: " + schoolKindList() + ".";
    inform(rozmowa, {text, kUnknownKindCaption});
    return result;
  }

  // Trimming runs on the result of PoprawNazwe(). From here on this cleaned name, not the typed
  // one, is compared and used for the folder and the settings.
  const std::string name = trimmedName(TFileFunctions::PoprawNazwe(form.nazwa));
  result.nazwa = name;
  if (!nameFitsLimit(name, kMaxUnitNameLength, mode == EditMode::Edit ? oldName : "")) {
    result.nameInvalid = true;
    inform(rozmowa, {unitNameTooLong(), kTooLongCaption});
    return result;
  }
  const fs::path target = unitFolder(name);
  const fs::path source = mode == EditMode::Edit ? unitFolder(oldName) : fs::path();
  std::error_code error;
  // On a file system that ignores case, renaming "abc" to "ABC" finds the target already there,
  // but it is the source folder itself; equivalent() recognises this and lets the rename pass.
  const bool renamesOntoAnother = mode == EditMode::Edit && name != oldName &&
                                  fs::exists(target, error) &&
                                  !fs::equivalent(source, target, error);
  // A name that differs from an existing one only in case counts as taken, unless it is the edited
  // unit's own. In New there is no own name, so an empty one is compared.
  if ((hasFolderIgnoringCase(underDataRoot(kSwiadectwa), name) &&
       !sameNameIgnoringCase(name, mode == EditMode::Edit ? oldName : std::string_view())) ||
      renamesOntoAnother) {
    result.nameInvalid = true;
    inform(rozmowa, kExists);
    return result;
  }

  if (!createOrRenameFolder(mode, source, target, kUnitNotices, rozmowa)) {
    return result;
  }

  // Follows the folder step because the settings are stored under the new name, in a folder that
  // must exist by then.
  const Status written =
      writeUnitSettings(name, {form.rodzajSzkoly, form.autoPromocja, form.tylkoNoweWzory});
  if (!written) {
    // Undo the folder change, so that the user can post again from where he was.
    std::error_code ignored;
    if (mode == EditMode::New) {
      // remove() deletes a folder only when it is empty. Errors of the undo are dropped, as the
      // message below gives the original cause.
      fs::remove(target, ignored);
    } else if (name != oldName) {
      // With an unchanged name no folder was moved, so there is nothing to take back.
      fs::rename(target, source, ignored);
    }
    inform(rozmowa, {written.error(), mode == EditMode::New ? kUnitNotices.createFailed.caption
                                                            : kUnitNotices.renameFailed.caption});
    return result;
  }
  result.posted = true;
  return result;
}

DeleteOutcome deleteUnit(std::string_view unit, Trash& trash, Rozmowa& rozmowa) {
  // holdsVisibleFolder is the test for assigned classes; hidden sub-folders do not count as
  // classes.
  return deleteFolder(unitFolder(unit), holdsVisibleFolder, trash, kUnitNotices, rozmowa);
}

}  // namespace cenzurka
