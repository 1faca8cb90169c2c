// Adding, renaming and deleting units, classes and students, and binding their templates.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "cli/command_parser.h"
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
#include "store/rozmowa.h"
#include "store/student_document.h"
#include "store/xml_parser.h"

namespace cenzurka {

namespace {

// The student's file, when the class lists it.
std::optional<std::filesystem::path> requireStudent(CommandContext& context,
                                                    const std::string& unit,
                                                    const std::string& klasa,
                                                    const std::string& name) {
  // The order matters: requireClass asks for the classes of the unit without checking the unit
  // itself, and the short-circuit keeps it from running on an unknown one. Each check has already
  // reported its own refusal, so nothing is added here.
  if (!requireUnit(context, unit) || !requireClass(context, unit, klasa)) {
    return std::nullopt;
  }
  // The listing holds file names with their extension, so "Nowak Jan" is looked up as "Nowak
  // Jan.xml". A name typed with the extension would be sought as "Nowak Jan.xml.xml".
  if (!contains(TFileFunctions::ListujUczniow(unit, klasa, context.rozmowa), name + ".xml")) {
    context.rozmowa.message("Nie ma ucznia " + inQuotes(name) + " w klasie " + inQuotes(klasa) +
                                " jednostki " + inQuotes(unit) + ".",
                            "Nieznany uczeń", Icon::Error);
    return std::nullopt;
  }
  // SciezkaUcznia gives the path without an extension. The += appends plain text to the last
  // component, where /= would add a folder level and replace_extension would cut a name that
  // contains a dot.
  std::filesystem::path file = TFileFunctions::SciezkaUcznia(unit, klasa, name);
  file += ".xml";
  return file;
}

// Whatever kept the item from being deleted, the exit code is the same; the details have to come
// from the conversation port.
int exitCodeOf(DeleteOutcome outcome) {
  return outcome == DeleteOutcome::Deleted ? kSuccess : kRefused;
}

// Template names from the command line must be ones the students view would offer.
bool requireOffered(CommandContext& context, const std::vector<std::string>& offered,
                    const std::string& name, const std::string& what, const std::string& unit) {
  // The caller builds the offered list, so it decides what counts as valid. The parameter what
  // completes the Polish sentence and must be in the genitive plural, as in "świadectw" or
  // "arkuszy ocen".
  if (contains(offered, name)) {
    return true;
  }
  context.rozmowa.message("Wzoru " + inQuotes(name) + " nie ma wśród wzorów " + what +
                              " jednostki " + inQuotes(unit) + ".",
                          "Nieznany wzór", Icon::Error);
  return false;
}

// Joins the sheets for the given certificate with those listed for an empty one, keeping the first
// list's order and dropping repeats: {A, B} and {B, C} give {A, B, C}.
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
  // A new unit starts as the units view starts it: both boxes ticked.
  const UnitForm fresh;
  std::string name;
  std::string kind;
  bool noAutoPromotion = false;
  bool allTemplates = false;
  bool onlyNew = false;
  CommandParser parser("add-unit");
  parser.app().add_option("NAZWA", name)->required();
  parser.require(parser.app().add_option("--kind", kind), "podaj rodzaj szkoły --kind RODZAJ");
  parser.app().add_flag("--no-auto-promotion", noAutoPromotion);
  CLI::Option* all = parser.app().add_flag("--all-templates", allTemplates);
  // This flag spells out the default, so its value is not read later; registering it lets a script
  // state the choice, and excludes makes CLI11 reject it together with --all-templates.
  parser.app().add_flag("--only-new", onlyNew)->excludes(all);
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  // The flags can only clear a default, never set one. With the box ticked in fresh,
  // --no-auto-promotion gives true && !true, which is false; without the flag the default stands.
  const bool autoPromocja = fresh.autoPromocja && !noAutoPromotion;
  const bool tylkoNowe = fresh.tylkoNoweWzory && !allTemplates;
  // Checked after the parse, so a badly formed command returns kBadUsage even where the data
  // folder does not exist yet.
  if (!requireRegistry(context)) {
    return kRefused;
  }
  // A new unit has no earlier name, hence the empty argument after the form. The name printed
  // below is the one postUnit hands back, not the typed text, so a script should go on with the
  // printed one.
  const UnitPostResult result =
      postUnit(EditMode::New, {name, kind, autoPromocja, tylkoNowe}, {}, context.rozmowa);
  if (!result.posted) {
    return kRefused;
  }
  context.out << result.nazwa << '\n';
  return kSuccess;
}

int runRenameUnit(const std::vector<std::string>& arguments, CommandContext& context) {
  std::string oldName;
  std::string newName;
  CommandParser parser("rename-unit");
  // After the first positional CLI11 takes all later words as positionals too, so a new name that
  // begins with a dash is not mistaken for an option.
  parser.app().positionals_at_end();
  parser.app().add_option("STARA", oldName)->required();
  parser.app().add_option("NOWA", newName)->required();
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  if (!requireUnit(context, oldName)) {
    return kRefused;
  }
  // The post takes a whole form, so it starts from the unit's current one and replaces just the
  // name. Building a fresh form here would reset the kind and both template settings.
  UnitForm form = unitForm(oldName);
  form.nazwa = newName;
  // The old name travels beside the form because form.nazwa already holds the new one; it tells
  // postUnit which unit is being edited.
  const UnitPostResult result = postUnit(EditMode::Edit, form, oldName, context.rozmowa);
  if (!result.posted) {
    return kRefused;
  }
  context.out << result.nazwa << '\n';
  return kSuccess;
}

int runDeleteUnit(const std::vector<std::string>& arguments, CommandContext& context) {
  std::string unit;
  CommandParser parser("delete-unit");
  parser.app().positionals_at_end();
  parser.app().add_option("NAZWA", unit)->required();
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  if (!requireUnit(context, unit)) {
    return kRefused;
  }
  FreedesktopTrash trash;
  // The trash object has to outlive the call, which receives it along with the conversation port.
  // The unit was matched against the listing above, so no unlisted name gets this far.
  return exitCodeOf(deleteUnit(unit, trash, context.rozmowa));
}

int runAddClass(const std::vector<std::string>& arguments, CommandContext& context) {
  std::string unit;
  std::string name;
  CommandParser parser("add-class");
  parser.app().positionals_at_end();
  parser.app().add_option("JEDNOSTKA", unit)->required();
  parser.app().add_option("NAZWA", name)->required();
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  if (!requireUnit(context, unit)) {
    return kRefused;
  }
  // A clash with an existing class is not looked for here; result.posted decides, and the empty
  // argument stands for the missing old name.
  const ClassPostResult result = postClass(unit, EditMode::New, name, {}, context.rozmowa);
  if (!result.posted) {
    return kRefused;
  }
  context.out << result.nazwa << '\n';
  return kSuccess;
}

int runRenameClass(const std::vector<std::string>& arguments, CommandContext& context) {
  std::string unit;
  std::string oldName;
  std::string newName;
  CommandParser parser("rename-class");
  parser.app().positionals_at_end();
  parser.app().add_option("JEDNOSTKA", unit)->required();
  parser.app().add_option("STARA", oldName)->required();
  parser.app().add_option("NOWA", newName)->required();
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  if (!requireUnit(context, unit) || !requireClass(context, unit, oldName)) {
    return kRefused;
  }
  // The new name comes before the old one. Both are strings, so swapping them would still compile.
  const ClassPostResult result = postClass(unit, EditMode::Edit, newName, oldName, context.rozmowa);
  if (!result.posted) {
    return kRefused;
  }
  context.out << result.nazwa << '\n';
  return kSuccess;
}

int runDeleteClass(const std::vector<std::string>& arguments, CommandContext& context) {
  std::string unit;
  std::string klasa;
  CommandParser parser("delete-class");
  parser.app().positionals_at_end();
  parser.app().add_option("JEDNOSTKA", unit)->required();
  parser.app().add_option("NAZWA", klasa)->required();
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  if (!requireUnit(context, unit) || !requireClass(context, unit, klasa)) {
    return kRefused;
  }
  FreedesktopTrash trash;
  // Both the unit and the class were found in the listings before this point, which keeps a
  // mistyped name from reaching the deletion.
  return exitCodeOf(deleteClass(unit, klasa, trash, context.rozmowa));
}

int runRenameStudent(const std::vector<std::string>& arguments, CommandContext& context) {
  std::vector<std::string> positional;
  std::string newClass;
  CommandParser parser("rename-student");
  // CLI11 accepts exactly four words here: unit, class, present name, new name. That count is what
  // makes positional[0] to positional[3] valid below. Options may stand after the names, so
  // positionals_at_end is not set.
  parser.app().add_option("ARGUMENTY", positional)->expected(4)->required();
  CLI::Option* newClassOption = parser.app().add_option("--class", newClass);
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  const std::string& unit = positional[0];
  const std::string& klasa = positional[1];
  const auto file = requireStudent(context, unit, klasa, positional[2]);
  if (!file) {
    return kRefused;
  }
  // As the students view posts a change: the edit group shows the student's templates.
  const StudentForm form{positional[3], newClassOption->count() > 0 ? newClass : klasa,
                         readWzorFast(*file), readWzorArkuszaFast(*file)};
  // The form carries the new name and target class, the pair the present ones. For "4a" without
  // --class both classes are "4a" and just the name changes; with --class 5a the student also
  // moves. The form's templates were read from the file before this call, while the old path still
  // holds.
  const StudentPostResult result =
      postStudent(unit, EditMode::Edit, form, {positional[2], klasa}, context.rozmowa);
  if (!result.posted) {
    return kRefused;
  }
  // The path comes from the result, since the one in file was built from the old name and class.
  context.out << utf8(result.file) << '\n';
  return kSuccess;
}

int runDeleteStudent(const std::vector<std::string>& arguments, CommandContext& context) {
  std::string unit;
  std::string klasa;
  std::string name;
  CommandParser parser("delete-student");
  parser.app().positionals_at_end();
  parser.app().add_option("JEDNOSTKA", unit)->required();
  parser.app().add_option("KLASA", klasa)->required();
  parser.app().add_option("NAZWISKO_I_IMIONA", name)->required();
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  const auto file = requireStudent(context, unit, klasa, name);
  if (!file) {
    return kRefused;
  }
  // Unlike deleteUnit and deleteClass, this call is given no trash object, just the file and the
  // conversation port.
  return exitCodeOf(deleteStudent(*file, context.rozmowa));
}

// All names are checked before the first write, so an unknown sheet is refused before the
// certificate is touched. The certificate is then bound first and the sheet second.
int runAssign(const std::vector<std::string>& arguments, CommandContext& context) {
  std::vector<std::string> positional;
  std::string certificateName;
  std::string sheetName;
  CommandParser parser("assign");
  parser.app().add_option("ARGUMENTY", positional)->expected(3)->required();
  CLI::Option* certificateOption = parser.app().add_option("--certificate", certificateName);
  CLI::Option* sheetOption = parser.app().add_option("--sheet", sheetName);
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  if (certificateOption->count() + sheetOption->count() == 0) {
    return parser.badUsage(context, "podaj co najmniej jeden wzór: --certificate albo --sheet");
  }
  // An optional keeps "not given" apart from "given as empty text": --sheet "" has a count of 1,
  // so the empty name still goes through requireOffered.
  std::optional<std::string> certificate;
  std::optional<std::string> sheet;
  if (certificateOption->count() > 0) {
    certificate = certificateName;
  }
  if (sheetOption->count() > 0) {
    sheet = sheetName;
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
  // The choice of sheets depends on the certificate: the one being assigned now, or else the one
  // the file holds. With --certificate A the list is built for A even though the file does not
  // name A yet.
  if (sheet &&
      !requireOffered(context, sheetsOffered(unit, certificate.value_or(readWzorFast(*file))),
                      *sheet, "arkuszy ocen", unit)) {
    return kRefused;
  }
  if (certificate) {
    TXMLParser document;
    // A locked certificate is reported and left as it is, but the command carries on to the sheet
    // and can still return kSuccess. A document that fails to load does not count as locked and
    // goes on to assignCertificateTemplate, whose result decides.
    if (document.load(*file) && document.locked()) {
      context.rozmowa.message("Świadectwo ucznia " + inQuotes(positional[2]) +
                                  " jest zablokowane; jego wzoru nie zmieniono.",
                              "Świadectwo zablokowane", Icon::Information);
    } else if (!assignCertificateTemplate(*file, *certificate, context.rozmowa)) {
      return kRefused;
    }
  }
  // A refusal at this step does not undo the certificate assigned just above.
  if (sheet && !assignSheetTemplate(*file, *sheet, context.rozmowa)) {
    return kRefused;
  }
  return kSuccess;
}

int runAssignBulk(const std::vector<std::string>& arguments, CommandContext& context) {
  std::string unit;
  std::vector<std::string> klasy;
  std::string certificateName;
  std::string sheetName;
  CommandParser parser("assign-bulk");
  parser.app().add_option("JEDNOSTKA", unit)->required();
  // Every word after --class up to the next option is a class.
  parser.require(parser.app().add_option("--class", klasy), "podaj klasy --class KLASA...");
  CLI::Option* certificateOption = parser.app().add_option("--certificate", certificateName);
  CLI::Option* sheetOption = parser.app().add_option("--sheet", sheetName);
  // One run binds one kind of template. Together with the count check below, this leaves exactly
  // one of the two options given, which the later if/else and the dereferences rely on.
  certificateOption->excludes(sheetOption);
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  if (certificateOption->count() + sheetOption->count() == 0) {
    return parser.badUsage(context, "podaj wzór: --certificate albo --sheet");
  }
  std::optional<std::string> certificate;
  std::optional<std::string> sheet;
  if (certificateOption->count() > 0) {
    certificate = certificateName;
  } else {
    sheet = sheetName;
  }
  if (!requireUnit(context, unit)) {
    return kRefused;
  }
  // Every class is checked before any row is listed, so one unknown class among several stops the
  // run before anything is assigned.
  for (const std::string& klasa : klasy) {
    if (!requireClass(context, unit, klasa)) {
      return kRefused;
    }
  }
  if (certificate && !requireOffered(context, certificateTemplatesForUnit(unit), *certificate,
                                     "świadectw", unit)) {
    return kRefused;
  }
  // The rows can carry different certificates, so the sheet is checked against the list for an
  // empty certificate, not the joined list that runAssign uses.
  if (sheet && !requireOffered(context, sheetTemplatesForCertificate(unit, {}), *sheet,
                               "arkuszy ocen", unit)) {
    return kRefused;
  }
  const std::vector<StudentRow> rows = listTickedClassRows(unit, klasy, context.rozmowa);
  // Exactly one optional is set here, so the branch not taken is the one whose dereference would
  // be invalid.
  const BulkAssignmentResult result =
      certificate ? assignBulk(rows, BulkTemplate::Certificate, *certificate, context.rozmowa)
                  : assignBulk(rows, BulkTemplate::Sheet, *sheet, context.rozmowa);
  context.out << "zapisano: " << result.written
              << ", pominięto zablokowane: " << result.skippedLocked << ", błędy: " << result.failed
              << '\n';
  // Locked students do not make the run fail: 20 written, 3 locked and 0 failed is kSuccess. One
  // failure gives kRefused even though the other 20 were written.
  return result.failed == 0 ? kSuccess : kRefused;
}

}  // namespace cenzurka
