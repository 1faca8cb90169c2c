/*
 * Gathers what the promotion wizard shows and checks what it hands back. readPromotionSetup walks
 * units, classes and students into flat lists, which defaultChoices and proposedRenames turn into
 * choices without touching the disk. checkNewNames then judges the names in the form they will be
 * stored in, so that the run meets the same names that were checked.
 */
#include "registry/promotion.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "registry/classes.h"
#include "registry/folder_names.h"
#include "store/encoding.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/rozmowa.h"
#include "store/student_document.h"
#include "store/xml_parser.h"

namespace cenzurka {

namespace {

constexpr std::string_view kNoStudents =
    "Nie można wykonać promocji, gdy nie ma żadnych uczniów w bazie!";
constexpr std::string_view kNoStudentsCaption = "Brak uczniów w bazie";
constexpr std::string_view kRepeated = "Nowe nazwy przypisywane klasom nie mogą się powtarzać!";
constexpr std::string_view kRepeatedCaption = "Powtarzająca się nazwa.";
constexpr std::string_view kRequired = "Należy wypełnić wszystkie wymagane pola.";
constexpr std::string_view kRequiredCaption = "Nie wypełniono wymaganych danych.";
}  // namespace

std::filesystem::path PromotionStudent::file() const {
  return TFileFunctions::SciezkaUcznia(unit, klasa, fileName);
}

std::string PromotionStudent::nazwiskoImie() const {
  // Only the last extension goes: "a.b.xml" gives "a.b".
  return utf8(fsPath(fileName).stem());
}

bool canPromote(Rozmowa& rozmowa) {
  if (TFileFunctions::CzyJestUczen(rozmowa)) {
    return true;
  }
  rozmowa.message(std::string(kNoStudents), std::string(kNoStudentsCaption), Icon::Information);
  return false;
}

PromotionSetup readPromotionSetup(Rozmowa& rozmowa) {
  PromotionSetup setup;
  std::vector<std::string> units;
  TFileFunctions::ListujJednostki(units);
  for (const std::string& unit : units) {
    setup.units.push_back({unit, kDefaultNewFirstClasses});
    for (const std::string& klasa : TFileFunctions::ListujKlasy(unit)) {
      setup.classes.push_back({unit, klasa});
      // Numbering starts again in each class, so the first student of every class has lp 1.
      int lp = 0;
      for (const std::string& fileName : TFileFunctions::ListujUczniow(unit, klasa, rozmowa)) {
        PromotionStudent student{unit, klasa, fileName, ++lp, false};
        TXMLParser document;
        // isPromoted is asked only about a document that loaded; a student whose file cannot be
        // loaded is listed without the tick.
        student.notPromoted = document.load(student.file()) && !isPromoted(document);
        setup.students.push_back(std::move(student));
      }
    }
  }
  return setup;
}

std::string proposedClassName(std::string_view klasa) {
  std::string name(klasa);
  if (!name.empty() && name.front() >= '0' && name.front() <= '9') {
    // Only the first character is replaced, so the length stays the same: '3' gives "4", while '9'
    // gives "10", of which front() keeps the '1'.
    name.front() = std::to_string(name.front() - '0' + 1).front();
  }
  return name;
}

std::vector<ClassRename> proposedRenames(const std::vector<PromotionClass>& classes,
                                         const std::vector<PromotionClass>& leaving) {
  std::vector<ClassRename> renames;
  for (const PromotionClass& row : classes) {
    if (std::find(leaving.begin(), leaving.end(), row) == leaving.end()) {
      renames.push_back({row.unit, row.klasa, proposedClassName(row.klasa)});
    }
  }
  return renames;
}

PromotionChoices defaultChoices(const PromotionSetup& setup) {
  PromotionChoices choices;
  choices.units = setup.units;
  choices.students = setup.students;
  choices.renames = proposedRenames(setup.classes, {});
  return choices;
}

bool checkNewNames(const std::vector<ClassRename>& renames, Rozmowa& rozmowa) {
  std::map<std::string, std::set<std::string>> namesOfUnit;
  bool repeated = false;
  for (const ClassRename& row : renames) {
    // renameClass passes the name through PoprawNazwe as well; checking the raw text could miss
    // two names that become equal once corrected.
    const std::string stored = TFileFunctions::PoprawNazwe(row.nowaNazwa);
    if (trimmedName(stored).empty()) {
      rozmowa.message(std::string(kRequired), std::string(kRequiredCaption), Icon::Information);
      return false;
    }
    if (!nameFitsLimit(stored, kMaxClassNameLength, row.klasa)) {
      rozmowa.message(classNameTooLong(), std::string(kClassNameTooLongCaption), Icon::Information);
      return false;
    }
    // The insertion stands before the || so that it runs for each row, even after a repeat. With
    // "2a" and "2A" in one unit the second insertion fails and sets the flag; in different units
    // both succeed. The message waits until the loop ends, so a missing or too long name in a
    // later row is reported first.
    repeated = !namesOfUnit[row.unit].insert(upperPolish(stored)).second || repeated;
  }
  if (repeated) {
    rozmowa.message(std::string(kRepeated), std::string(kRepeatedCaption), Icon::Information);
    return false;
  }
  return true;
}

}  // namespace cenzurka
