// Filling operations without the filling view: shared data, term transfer, locking.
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
#include "filling/lock.h"
#include "filling/mode_switch.h"
#include "filling/shared_data.h"
#include "filling/term_transfer.h"
#include "store/paths.h"

namespace cenzurka {

namespace {

constexpr std::string_view kReadCaption = "Odczyt pliku";

bool requireStudentFile(CommandContext& context, const std::string& file) {
  std::error_code error;
  if (std::filesystem::is_regular_file(fsPath(file), error)) {
    return true;
  }
  context.rozmowa.message("Nie ma pliku ucznia " + inQuotes(file) + ".", std::string(kReadCaption),
                          Icon::Error);
  return false;
}

std::optional<int> wholeNumber(const std::string& text) {
  if (text.empty() || text.size() > 3 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  return std::stoi(text);
}

int runLockCommand(const std::vector<std::string>& arguments, CommandContext& context, bool lock) {
  if (!requireStudentFile(context, arguments[0])) {
    return kRefused;
  }
  return setLock(fsPath(arguments[0]), lock, context.rozmowa) == LockOutcome::Changed ? kSuccess
                                                                                      : kRefused;
}

}  // namespace

int runApplyShared(const std::vector<std::string>& arguments, CommandContext& context) {
  const std::string& unit = arguments[0];
  if (!requireUnit(context, unit)) {
    return kRefused;
  }
  const bool wholeUnit = arguments.size() == 1;
  if (!wholeUnit && !requireClass(context, unit, arguments[1])) {
    return kRefused;
  }
  ApplyStatistics statistics;
  const Status applied = applySharedToAll(unit, wholeUnit ? std::string() : arguments[1],
                                          wholeUnit ? SharedKind::Jednostka : SharedKind::Klasa,
                                          context.rozmowa, &statistics);
  context.out << "klasy: " << statistics.classes << '\n'
              << "zapisani uczniowie: " << statistics.documentsSaved << '\n'
              << "przeczytane strony wzorów: " << statistics.pageFilesParsed << '\n';
  return applied ? kSuccess : kRefused;
}

int runTransfer(const std::vector<std::string>& arguments, CommandContext& context) {
  const std::string& file = arguments[0];
  std::optional<int> column;
  std::optional<TransferDirection> direction;
  for (std::size_t i = 1; i < arguments.size(); i += 2) {
    if (i + 1 >= arguments.size()) {
      return badUsage(context, "brak wartości opcji " + inQuotes(arguments[i]));
    }
    const std::string& value = arguments[i + 1];
    if (arguments[i] == "--column") {
      column = wholeNumber(value);
      if (!column) {
        return badUsage(context, "numer kolumny arkusza to liczba, np. --column 2");
      }
    } else if (arguments[i] == "--to" && (value == "sheet" || value == "certificate")) {
      direction = value == "sheet" ? TransferDirection::CertificateToSheet
                                   : TransferDirection::SheetToCertificate;
    } else if (arguments[i] == "--to") {
      return badUsage(context, "--to przyjmuje sheet albo certificate");
    } else {
      return badUsage(context, "nieznana opcja " + inQuotes(arguments[i]));
    }
  }
  if (!column || !direction) {
    return badUsage(context, "polecenie transfer wymaga opcji --column i --to");
  }
  if (!requireStudentFile(context, file)) {
    return kRefused;
  }
  const SwitchRow row = readSwitchRow(fsPath(file));
  if (!transferAllowed(row, *direction, context.rozmowa)) {
    return kRefused;
  }
  const std::string& sheetTemplate = row.sheetTemplate;
  std::vector<SheetColumn> columns;
  if (const Status listed = sheetColumns(sheetTemplate, columns); !listed) {
    context.rozmowa.message(listed.error(), std::string(kReadCaption), Icon::Error);
    return kRefused;
  }
  const auto chosen = std::find_if(columns.begin(), columns.end(),
                                   [&](const SheetColumn& c) { return c.number == *column; });
  const TransferOutcome outcome =
      transferGrades(fsPath(file), sheetTemplate, *direction,
                     chosen == columns.end() ? nullptr : &*chosen, context.rozmowa);
  if (outcome != TransferOutcome::Done) {
    return kRefused;
  }
  context.out << chosen->item << '\n';
  return kSuccess;
}

int runLock(const std::vector<std::string>& arguments, CommandContext& context) {
  return runLockCommand(arguments, context, true);
}

int runUnlock(const std::vector<std::string>& arguments, CommandContext& context) {
  return runLockCommand(arguments, context, false);
}

}  // namespace cenzurka
