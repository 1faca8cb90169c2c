// Filling operations without the filling view: shared data, term transfer, locking.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "cli/command_parser.h"
#include "cli/commands.h"
#include "cli/registry_arguments.h"
#include "filling/lock.h"
#include "filling/mode_switch.h"
#include "filling/shared_data.h"
#include "filling/term_transfer.h"
#include "store/paths.h"
#include "store/rozmowa.h"

namespace cenzurka {

namespace {

// Runs the operations on student files that need no filling view: applying shared data to a unit
// or one class, moving grades between certificate and sheet, and locking or unlocking a file. Each
// command parses its arguments, checks that the unit, class or file named on the command line is
// there, and then hands the work and context.rozmowa to the filling functions. A command line that
// does not parse gives kBadUsage; every refusal after that gives kRefused.
constexpr std::string_view kFillingReadCaption = "Odczyt pliku";

// The error_code overload keeps a missing or unreadable path from throwing. A folder also fails
// the test, so it gets the same message as a file that does not exist.
bool requireStudentFile(CommandContext& context, const std::string& file) {
  std::error_code error;
  if (std::filesystem::is_regular_file(fsPath(file), error)) {
    return true;
  }
  context.rozmowa.message("Nie ma pliku ucznia " + inQuotes(file) + ".",
                          std::string(kFillingReadCaption), Icon::Error);
  return false;
}

// Shared body of lock and unlock: `command` only names the parser and `lock` is the state asked
// for.
int runLockCommand(const std::vector<std::string>& arguments, CommandContext& context,
                   std::string_view command, bool lock) {
  std::string file;
  CommandParser parser(command);
  parser.app().positionals_at_end();
  parser.app().add_option("PLIK", file)->required();
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  if (!requireStudentFile(context, file)) {
    return kRefused;
  }
  // Success means the state really changed; every other LockOutcome ends as kRefused.
  return setLock(fsPath(file), lock, context.rozmowa) == LockOutcome::Changed ? kSuccess : kRefused;
}

}  // namespace

int runApplyShared(const std::vector<std::string>& arguments, CommandContext& context) {
  std::string unit;
  std::string klasa;
  CommandParser parser("apply-shared");
  parser.app().positionals_at_end();
  parser.app().add_option("JEDNOSTKA", unit)->required();
  const CLI::Option* classOption = parser.app().add_option("KLASA", klasa);
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  if (!requireUnit(context, unit)) {
    return kRefused;
  }
  // The count decides, not the text: KLASA given as an empty string still goes through
  // requireClass instead of widening the run to the whole unit.
  const bool wholeUnit = classOption->count() == 0;
  if (!wholeUnit && !requireClass(context, unit, klasa)) {
    return kRefused;
  }
  ApplyStatistics statistics;
  const Status applied =
      applySharedToAll(unit, klasa, wholeUnit ? SharedKind::Jednostka : SharedKind::Klasa,
                       context.rozmowa, &statistics);
  // Printed before `applied` is looked at, so a run that fails still reports the counts gathered
  // so far.
  context.out << "klasy: " << statistics.classes << '\n'
              << "zapisani uczniowie: " << statistics.documentsSaved << '\n'
              << "przeczytane strony wzorów: " << statistics.pageFilesParsed << '\n';
  return applied ? kSuccess : kRefused;
}

int runTransfer(const std::vector<std::string>& arguments, CommandContext& context) {
  std::string file;
  int column = 0;
  TransferDirection direction = TransferDirection::CertificateToSheet;
  CommandParser parser("transfer");
  parser.app().add_option("PLIK", file)->required();
  parser.require(parser.app()
                     .add_option("--column", column)
                     ->transform(parser.because(wholeNumber(0, 999),
                                                "numer kolumny arkusza to liczba, np. --column 2")),
                 "podaj numer kolumny arkusza --column N");
  // The word after --to names the target: `sheet` copies from the certificate into the sheet,
  // `certificate` the other way.
  const std::map<std::string, TransferDirection> directions = {
      {"sheet", TransferDirection::CertificateToSheet},
      {"certificate", TransferDirection::SheetToCertificate}};
  parser.require(parser.app()
                     .add_option("--to", direction)
                     ->transform(parser.because(CLI::CheckedTransformer(directions),
                                                "--to przyjmuje sheet albo certificate")),
                 "podaj kierunek --to sheet|certificate");
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  if (!requireStudentFile(context, file)) {
    return kRefused;
  }
  // The row supplies both the permission check and the sheet template, so a transfer that is not
  // allowed stops before the columns are listed.
  const SwitchRow row = readSwitchRow(fsPath(file));
  if (!transferAllowed(row, direction, context.rozmowa)) {
    return kRefused;
  }
  const std::string& sheetTemplate = row.sheetTemplate;
  std::vector<SheetColumn> columns;
  if (const Status listed = sheetColumns(sheetTemplate, columns); !listed) {
    context.rozmowa.message(listed.error(), std::string(kFillingReadCaption), Icon::Error);
    return kRefused;
  }
  // Columns are matched by their own number, not by position in the list. `chosen` points into
  // `columns`, which therefore has to stay unchanged until the item is printed.
  const auto chosen = std::find_if(columns.begin(), columns.end(),
                                   [&](const SheetColumn& c) { return c.number == column; });
  const TransferOutcome outcome =
      transferGrades(fsPath(file), sheetTemplate, direction,
                     chosen == columns.end() ? nullptr : &*chosen, context.rozmowa);
  if (outcome != TransferOutcome::Done) {
    return kRefused;
  }
  context.out << chosen->item << '\n';
  return kSuccess;
}

int runLock(const std::vector<std::string>& arguments, CommandContext& context) {
  return runLockCommand(arguments, context, "lock", true);
}

int runUnlock(const std::vector<std::string>& arguments, CommandContext& context) {
  return runLockCommand(arguments, context, "unlock", false);
}

}  // namespace cenzurka
