/*
 * Removes one certificate template after a confirmation. UsunWzor first makes sure that no student
 * uses it, collects its page names, saves the catalogue without its section and only then deletes
 * the page files. Each step can end the removal, and up to the catalogue save nothing on disk has
 * changed.
 */
#include "templates/template_removal.h"

#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "store/rozmowa.h"
#include "store/file_functions.h"
#include "store/ini_file.h"
#include "store/paths.h"
#include "templates/wzory_functions.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

// Goes through units, classes and students and compares the template of each student with the
// name, stopping at the first match. A template nobody uses therefore costs a pass over all
// students.
bool anyStudentUses(std::string_view name, Rozmowa& rozmowa) {
  std::vector<std::string> units;
  TFileFunctions::ListujJednostki(units);
  for (const std::string& unit : units) {
    for (const std::string& klasa : TFileFunctions::ListujKlasy(unit)) {
      for (const std::string& student : TFileFunctions::ListujUczniow(unit, klasa, rozmowa)) {
        if (TWzoryFunctions::WzorUcznia(TFileFunctions::SciezkaUcznia(unit, klasa, student)) ==
            name) {
          return true;
        }
      }
    }
  }
  return false;
}

// Page files named by the templates of the catalogue.
std::set<std::string> pagesInCatalogue(const IniFile& ini) {
  std::set<std::string> pages;
  for (const std::string& section : ini.sections()) {
    const int count = ini.readInt(section, "LiczbaStron", 0);
    for (int page = 1; page <= count; ++page) {
      // A missing page key can add an empty name to the set; it has no effect, since UsunWzor
      // looks up non-empty names only.
      pages.insert(ini.read(section, "Strona" + std::to_string(page)));
    }
  }
  return pages;
}

}  // namespace

bool UsunWzor(std::string_view name, Rozmowa& rozmowa) {
  if (rozmowa.ask("Czy na pewno usunąć zaznaczony szablon świadectwa?", "Potwierdź usunięcie",
                  Icon::Question, Buttons::YesNo) != Answer::Yes) {
    return false;
  }
  if (anyStudentUses(name, rozmowa)) {
    rozmowa.message("Ten wzór jest przypisany przynajmniej jednemu uczniowi i nie można go usunąć.",
                    "Nie można usunąć wzoru", Icon::Warning);
    return false;
  }

  // Collected before the section is erased, because the catalogue does not name these files
  // afterwards.
  std::vector<std::string> pages;
  const int count = TWzoryFunctions::LiczbaStronWzoru(name);
  for (int page = 1; page <= count; ++page) {
    if (std::string pageName = templatePageName(name, page); !pageName.empty()) {
      pages.push_back(std::move(pageName));
    }
  }

  // The section goes first: a page file left behind is harmless, a section naming deleted pages
  // is not.
  IniFile ini(catalogueIniPath());
  ini.eraseSection(name);
  // Must follow eraseSection, or the template's own pages would count as shared and none would be
  // deleted. With pages a and b, and b also named by another template, only a is deleted.
  const std::set<std::string> shared = pagesInCatalogue(ini);
  if (Status saved = ini.save(); !saved) {
    rozmowa.message("Nie usunięto wzoru " + std::string(name) + ". " + saved.error(),
                    "Usuwanie wzoru", Icon::Error);
    // The page files have not been touched yet, so a failed save leaves the template complete.
    return false;
  }

  std::vector<std::string> left;
  for (const std::string& pageName : pages) {
    if (shared.contains(pageName)) {
      continue;
    }
    std::error_code error;
    // A file that is already gone is no error for fs::remove, so it does not appear in the
    // warning.
    fs::remove(underDataRoot(kSzablony) / fsPath(pageName), error);
    if (error) {
      left.push_back(pageName);
    }
  }
  if (!left.empty()) {
    std::string list;
    for (const std::string& pageName : left) {
      list += (list.empty() ? "" : ", ") + pageName;
    }
    rozmowa.message("Wzór " + std::string(name) +
                        " usunięto, ale nie można usunąć plików jego stron: " + list + ".",
                    "Usuwanie wzoru", Icon::Warning);
  }
  // Also true when page files were left behind: the template is out of the catalogue by then.
  return true;
}

}  // namespace cenzurka
