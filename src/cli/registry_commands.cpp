// Units, classes and students of the data root.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <ostream>
#include <system_error>
#include <utility>

#include "cli/command_parser.h"
#include "cli/commands.h"
#include "cli/registry_arguments.h"
#include "registry/students.h"
#include "store/encoding.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/polish_collation.h"
#include "store/rozmowa.h"
#include "store/student_document.h"

namespace cenzurka {

namespace {

// The extension is folded to upper case, so "Nowak Jan.xml" and "Nowak Jan.XML" both count. The
// error_code makes an entry that cannot be examined count as no file.
bool isXmlFile(const std::filesystem::directory_entry& entry) {
  std::error_code error;
  return entry.is_regular_file(error) && upperPolish(utf8(entry.path().extension())) == ".XML";
}

// File names compare as the Windows file system compares them: without regard to case.
bool studentExists(const std::string& unit, const std::string& klasa, const std::string& name) {
  // Both sides are folded the same way: "nowak jan" matches the stem of "Nowak Jan.xml". A plain
  // existence test on a case-sensitive file system would let both files stand side by side.
  const std::string wanted = upperPolish(name);
  std::error_code error;
  // A folder that cannot be opened yields an empty range through the error_code, so the answer is
  // then false.
  for (const auto& entry : std::filesystem::directory_iterator(classFolder(unit, klasa), error)) {
    if (isXmlFile(entry) && upperPolish(utf8(entry.path().stem())) == wanted) {
      return true;
    }
  }
  return false;
}

// Empty text has no such character either, so "" and "   " are both blank.
bool blank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

int runUnits(const std::vector<std::string>& arguments, CommandContext& context) {
  CommandParser parser("units");
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  if (!requireRegistry(context)) {
    return kRefused;
  }
  std::vector<std::string> names;
  std::vector<std::string> kinds;
  TFileFunctions::ListujJednostki(names, &kinds);
  std::vector<std::pair<std::string, std::string>> units;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The kinds run parallel to the names; a unit without an entry gets an empty kind. Pairing
    // them before the sort keeps each kind with its unit.
    units.emplace_back(names[i], i < kinds.size() ? kinds[i] : std::string());
  }
  // Units whose names compare as equal keep the order in which they were listed.
  std::stable_sort(units.begin(), units.end(),
                   [](const auto& a, const auto& b) { return lessPolish(a.first, b.first); });
  for (const auto& [name, kind] : units) {
    context.out << name << '\t' << kind << '\n';
  }
  return kSuccess;
}

int runClasses(const std::vector<std::string>& arguments, CommandContext& context) {
  std::string unit;
  CommandParser parser("classes");
  parser.app().positionals_at_end();
  parser.app().add_option("JEDNOSTKA", unit)->required();
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  if (!requireUnit(context, unit)) {
    return kRefused;
  }
  // Classes are printed in the order ListujKlasy returns; unlike the units, they are not sorted
  // here.
  for (const std::string& klasa : TFileFunctions::ListujKlasy(unit)) {
    context.out << klasa << '\n';
  }
  return kSuccess;
}

int runStudents(const std::vector<std::string>& arguments, CommandContext& context) {
  std::string unit;
  std::string klasa;
  CommandParser parser("students");
  parser.app().positionals_at_end();
  parser.app().add_option("JEDNOSTKA", unit)->required();
  CLI::Option* classOption = parser.app().add_option("KLASA", klasa);
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  if (!requireUnit(context, unit)) {
    return kRefused;
  }
  // The class is optional and changes the output format: with it each line is a bare file name,
  // without it the class and a tab come first.
  if (classOption->count() > 0) {
    if (!requireClass(context, unit, klasa)) {
      return kRefused;
    }
    for (const std::string& file : TFileFunctions::ListujUczniow(unit, klasa, context.rozmowa)) {
      context.out << file << '\n';
    }
    return kSuccess;
  }
  // The whole unit in one run, so a script pays the start-up once.
  for (const std::string& each : TFileFunctions::ListujKlasy(unit)) {
    // A line here reads as "4a", a tab, then "Nowak Jan.xml", so equal file names in two classes
    // stay distinct.
    for (const std::string& file : TFileFunctions::ListujUczniow(unit, each, context.rozmowa)) {
      context.out << each << '\t' << file << '\n';
    }
  }
  return kSuccess;
}

int runAddStudent(const std::vector<std::string>& arguments, CommandContext& context) {
  std::string unit;
  std::string klasa;
  std::string given;
  CommandParser parser("add-student");
  parser.app().positionals_at_end();
  parser.app().add_option("JEDNOSTKA", unit)->required();
  parser.app().add_option("KLASA", klasa)->required();
  parser.app().add_option("NAZWISKO_I_IMIONA", given)->required();
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  if (!requireUnit(context, unit)) {
    return kRefused;
  }
  // Asked before requireClass, so that a unit with no classes gets the advice to create one and
  // not the message about an unknown class.
  if (TFileFunctions::ListujKlasy(unit).empty()) {
    context.rozmowa.message("Aby dodać ucznia, należy wcześniej utworzyć klasę.",
                            "Nie można dodać ucznia", Icon::Information);
    return kRefused;
  }
  if (!requireClass(context, unit, klasa)) {
    return kRefused;
  }
  // required() is met by any word, including one made of spaces, so blank names are caught here,
  // before the name is corrected.
  if (blank(given)) {
    context.rozmowa.message("Należy wypełnić wszystkie wymagane pola.",
                            "Nie wypełniono wymaganych danych.", Icon::Information);
    return kRefused;
  }
  // From here on just the corrected name is used. The length check, the search for a duplicate and
  // the new file must all see the same text, or a clash could be missed.
  const std::string name = TFileFunctions::PoprawNazwe(given);
  if (!checkStudentNameLength(name, {}, context.rozmowa)) {
    return kRefused;
  }
  if (studentExists(unit, klasa, name)) {
    context.rozmowa.message("Istnieje już taki uczeń w wybranej klasie",
                            "Błąd nazwiska i imienia ucznia", Icon::Information);
    return kRefused;
  }
  // The duplicate check above has to come first, as this step creates the document.
  const Status created = createStudentDocument(unit, klasa, name);
  if (!created) {
    context.rozmowa.message(created.error(), "Nie można dodać ucznia", Icon::Error);
    return kRefused;
  }
  // createStudentDocument returns a status without a path, so the path is built again from the
  // same three parts.
  std::filesystem::path file = TFileFunctions::SciezkaUcznia(unit, klasa, name);
  file += ".xml";
  context.out << utf8(file) << '\n';
  return kSuccess;
}

}  // namespace cenzurka
