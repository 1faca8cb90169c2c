// Adding, renaming and deleting units, classes and students, and binding their templates.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "store/rozmowa.h"
#include "cli/commands.h"
#include "cli/registry_arguments.h"
#include "platform/trash.h"
#include "registry/bulk_assignment.h"
#include "registry/classes.h"
#include "registry/student_rows.h"
#include "registry/student_templates.h"
#include "registry/students.h"
#include "registry/units.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/student_document.h"
#include "store/xml_parser.h"

namespace cenzurka {

namespace {

bool contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The student's file, when the class lists it.
std::optional<std::filesystem::path> requireStudent(CommandContext& context,
                                                    const std::string& unit,
                                                    const std::string& klasa,
                                                    const std::string& name) {
  if (!requireUnit(context, unit) || !requireClass(context, unit, klasa)) {
    return std::nullopt;
  }
  if (!contains(TFileFunctions::ListujUczniow(unit, klasa, context.rozmowa), name + ".xml")) {
    context.rozmowa.message("Nie ma ucznia " + inQuotes(name) + " w klasie " + inQuotes(klasa) +
                                " jednostki " + inQuotes(unit) + ".",
                            "Nieznany uczeń", Icon::Error);
    return std::nullopt;
  }
  std::filesystem::path file = TFileFunctions::SciezkaUcznia(unit, klasa, name);
  file += ".xml";
  return file;
}

int exitCodeOf(DeleteOutcome outcome) {
  return outcome == DeleteOutcome::Deleted ? kSuccess : kRefused;
}

bool isOption(const std::string& argument) {
  return argument.starts_with("--");
}

// Template names from the command line must be ones the students view would offer.
bool requireOffered(CommandContext& context, const std::vector<std::string>& offered,
                    const std::string& name, const std::string& what, const std::string& unit) {
  if (contains(offered, name)) {
    return true;
  }
  context.rozmowa.message("Wzoru " + inQuotes(name) + " nie ma wśród wzorów " + what +
                              " jednostki " + inQuotes(unit) + ".",
                          "Nieznany wzór", Icon::Error);
  return false;
}

std::vector<std::string> sheetsOffered(const std::string& unit, const std::string& certificate) {
  std::vector<std::string> sheets = sheetTemplatesForCertificate(unit, certificate);
  for (const std::string& sheet : sheetTemplatesForCertificate(unit, {})) {
    if (!contains(sheets, sheet)) {
      sheets.push_back(sheet);
    }
  }
  return sheets;
}

}  // namespace

int runAddUnit(const std::vector<std::string>& arguments, CommandContext& context) {
  const std::string usage =
      "polecenie add-unit przyjmuje argumenty: NAZWA --kind RODZAJ [--no-auto-promotion] "
      "[--only-new]";
  std::optional<std::string> name;
  std::optional<std::string> kind;
  bool autoPromocja = true;
  bool tylkoNowe = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--kind" && i + 1 < arguments.size() && !kind) {
      kind = arguments[++i];
    } else if (argument == "--no-auto-promotion") {
      autoPromocja = false;
    } else if (argument == "--only-new") {
      tylkoNowe = true;
    } else if (!isOption(argument) && !name) {
      name = argument;
    } else {
      return badUsage(context, usage);
    }
  }
  if (!name || !kind) {
    return badUsage(context, usage);
  }
  if (!requireRegistry(context)) {
    return kRefused;
  }
  const UnitPostResult result =
      postUnit(EditMode::New, {*name, *kind, autoPromocja, tylkoNowe}, {}, context.rozmowa);
  if (!result.posted) {
    return kRefused;
  }
  context.out << result.nazwa << '\n';
  return kSuccess;
}

int runRenameUnit(const std::vector<std::string>& arguments, CommandContext& context) {
  const std::string& oldName = arguments[0];
  if (!requireUnit(context, oldName)) {
    return kRefused;
  }
  UnitForm form = unitForm(oldName);
  form.nazwa = arguments[1];
  const UnitPostResult result = postUnit(EditMode::Edit, form, oldName, context.rozmowa);
  if (!result.posted) {
    return kRefused;
  }
  context.out << result.nazwa << '\n';
  return kSuccess;
}

int runDeleteUnit(const std::vector<std::string>& arguments, CommandContext& context) {
  if (!requireUnit(context, arguments[0])) {
    return kRefused;
  }
  FreedesktopTrash trash;
  return exitCodeOf(deleteUnit(arguments[0], trash, context.rozmowa));
}

int runAddClass(const std::vector<std::string>& arguments, CommandContext& context) {
  const std::string& unit = arguments[0];
  if (!requireUnit(context, unit)) {
    return kRefused;
  }
  const ClassPostResult result = postClass(unit, EditMode::New, arguments[1], {}, context.rozmowa);
  if (!result.posted) {
    return kRefused;
  }
  context.out << result.nazwa << '\n';
  return kSuccess;
}

int runRenameClass(const std::vector<std::string>& arguments, CommandContext& context) {
  const std::string& unit = arguments[0];
  const std::string& oldName = arguments[1];
  if (!requireUnit(context, unit) || !requireClass(context, unit, oldName)) {
    return kRefused;
  }
  const ClassPostResult result =
      postClass(unit, EditMode::Edit, arguments[2], oldName, context.rozmowa);
  if (!result.posted) {
    return kRefused;
  }
  context.out << result.nazwa << '\n';
  return kSuccess;
}

int runDeleteClass(const std::vector<std::string>& arguments, CommandContext& context) {
  const std::string& unit = arguments[0];
  if (!requireUnit(context, unit) || !requireClass(context, unit, arguments[1])) {
    return kRefused;
  }
  FreedesktopTrash trash;
  return exitCodeOf(deleteClass(unit, arguments[1], trash, context.rozmowa));
}

int runRenameStudent(const std::vector<std::string>& arguments, CommandContext& context) {
  const std::string usage =
      "polecenie rename-student przyjmuje argumenty: JEDNOSTKA KLASA NAZWISKO_I_IMIONA "
      "NOWE_NAZWISKO_I_IMIONA [--class NOWA_KLASA]";
  std::vector<std::string> positional;
  std::optional<std::string> newClass;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--class" && i + 1 < arguments.size() && !newClass) {
      newClass = arguments[++i];
    } else if (!isOption(arguments[i])) {
      positional.push_back(arguments[i]);
    } else {
      return badUsage(context, usage);
    }
  }
  if (positional.size() != 4) {
    return badUsage(context, usage);
  }
  const std::string& unit = positional[0];
  const std::string& klasa = positional[1];
  const auto file = requireStudent(context, unit, klasa, positional[2]);
  if (!file) {
    return kRefused;
  }
  // As the students view posts a change: the edit group shows the student's templates.
  const StudentForm form{positional[3], newClass.value_or(klasa), readWzorFast(*file),
                         readWzorArkuszaFast(*file)};
  const StudentPostResult result =
      postStudent(unit, EditMode::Edit, form, {positional[2], klasa}, context.rozmowa);
  if (!result.posted) {
    return kRefused;
  }
  context.out << utf8(result.file) << '\n';
  return kSuccess;
}

int runDeleteStudent(const std::vector<std::string>& arguments, CommandContext& context) {
  const auto file = requireStudent(context, arguments[0], arguments[1], arguments[2]);
  if (!file) {
    return kRefused;
  }
  return exitCodeOf(deleteStudent(*file, context.rozmowa));
}

int runAssign(const std::vector<std::string>& arguments, CommandContext& context) {
  const std::string usage =
      "polecenie assign przyjmuje argumenty: JEDNOSTKA KLASA NAZWISKO_I_IMIONA "
      "[--certificate WZÓR] [--sheet WZÓR] (co najmniej jeden wzór)";
  std::vector<std::string> positional;
  std::optional<std::string> certificate;
  std::optional<std::string> sheet;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (argument == "--certificate" && hasValue && !certificate) {
      certificate = arguments[++i];
    } else if (argument == "--sheet" && hasValue && !sheet) {
      sheet = arguments[++i];
    } else if (!isOption(argument)) {
      positional.push_back(argument);
    } else {
      return badUsage(context, usage);
    }
  }
  if (positional.size() != 3 || (!certificate && !sheet)) {
    return badUsage(context, usage);
  }
  const std::string& unit = positional[0];
  const auto file = requireStudent(context, unit, positional[1], positional[2]);
  if (!file) {
    return kRefused;
  }
  if (certificate && !requireOffered(context, certificateTemplatesForUnit(unit), *certificate,
                                     "świadectw", unit)) {
    return kRefused;
  }
  if (sheet &&
      !requireOffered(context, sheetsOffered(unit, certificate.value_or(readWzorFast(*file))),
                      *sheet, "arkuszy ocen", unit)) {
    return kRefused;
  }
  if (certificate) {
    TXMLParser document;
    if (document.load(*file) && document.locked()) {
      context.rozmowa.message("Świadectwo ucznia " + inQuotes(positional[2]) +
                                  " jest zablokowane; jego wzoru nie zmieniono.",
                              "Świadectwo zablokowane", Icon::Information);
    } else if (!assignCertificateTemplate(*file, *certificate, context.rozmowa)) {
      return kRefused;
    }
  }
  if (sheet && !assignSheetTemplate(*file, *sheet, context.rozmowa)) {
    return kRefused;
  }
  return kSuccess;
}

int runAssignBulk(const std::vector<std::string>& arguments, CommandContext& context) {
  const std::string usage =
      "polecenie assign-bulk przyjmuje argumenty: JEDNOSTKA --class KLASA... "
      "(--certificate WZÓR | --sheet WZÓR)";
  std::optional<std::string> unit;
  std::vector<std::string> klasy;
  std::optional<std::string> certificate;
  std::optional<std::string> sheet;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (argument == "--class" && hasValue && !isOption(arguments[i + 1])) {
      while (i + 1 < arguments.size() && !isOption(arguments[i + 1])) {
        klasy.push_back(arguments[++i]);
      }
    } else if (argument == "--certificate" && hasValue && !certificate) {
      certificate = arguments[++i];
    } else if (argument == "--sheet" && hasValue && !sheet) {
      sheet = arguments[++i];
    } else if (!isOption(argument) && !unit) {
      unit = argument;
    } else {
      return badUsage(context, usage);
    }
  }
  if (!unit || klasy.empty() || certificate.has_value() == sheet.has_value()) {
    return badUsage(context, usage);
  }
  if (!requireUnit(context, *unit)) {
    return kRefused;
  }
  for (const std::string& klasa : klasy) {
    if (!requireClass(context, *unit, klasa)) {
      return kRefused;
    }
  }
  if (certificate && !requireOffered(context, certificateTemplatesForUnit(*unit), *certificate,
                                     "świadectw", *unit)) {
    return kRefused;
  }
  if (sheet && !requireOffered(context, sheetTemplatesForCertificate(*unit, {}), *sheet,
                               "arkuszy ocen", *unit)) {
    return kRefused;
  }
  std::vector<StudentRow> rows = listStudentRows(*unit, {}, context.rozmowa);
  tickClasses(rows, klasy);
  const BulkAssignmentResult result =
      certificate ? assignBulk(rows, BulkTemplate::Certificate, *certificate, context.rozmowa)
                  : assignBulk(rows, BulkTemplate::Sheet, *sheet, context.rozmowa);
  context.out << "zapisano: " << result.written
              << ", pominięto zablokowane: " << result.skippedLocked << ", błędy: " << result.failed
              << '\n';
  return result.failed == 0 ? kSuccess : kRefused;
}

}  // namespace cenzurka
