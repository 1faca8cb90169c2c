// Backup and restore of all data, and the automatic archive.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "app/backup.h"
#include "store/rozmowa.h"
#include "cli/commands.h"
#include "store/paths.h"

namespace cenzurka {

namespace {

struct ArchiveArguments {
  std::filesystem::path archive;
  bool phrases = false;
  bool templates = false;
};

// FILE [--phrases] [--templates], options in any place.
std::optional<ArchiveArguments> parseArchiveArguments(const std::vector<std::string>& arguments,
                                                      CommandContext& context, int& exitCode) {
  ArchiveArguments parsed;
  std::optional<std::string> file;
  for (const std::string& argument : arguments) {
    if (argument == "--phrases") {
      parsed.phrases = true;
    } else if (argument == "--templates") {
      parsed.templates = true;
    } else if (argument.starts_with("--") || file) {
      exitCode = badUsage(context, "nieoczekiwany argument " + inQuotes(argument));
      return std::nullopt;
    } else {
      file = argument;
    }
  }
  if (!file || file->empty()) {
    exitCode = badUsage(context, "brak ścieżki pliku archiwum");
    return std::nullopt;
  }
  parsed.archive = fsPath(*file);
  return parsed;
}

}  // namespace

int runBackup(const std::vector<std::string>& arguments, CommandContext& context) {
  int exitCode = kSuccess;
  const std::optional<ArchiveArguments> parsed =
      parseArchiveArguments(arguments, context, exitCode);
  if (!parsed) {
    return exitCode;
  }
  // As the backup dialog does when it opens.
  std::error_code ignored;
  std::filesystem::create_directories(archiveFolder(), ignored);
  return backUpData(parsed->archive, {parsed->phrases, parsed->templates}, context.rozmowa)
             ? kSuccess
             : kRefused;
}

int runRestore(const std::vector<std::string>& arguments, CommandContext& context) {
  int exitCode = kSuccess;
  const std::optional<ArchiveArguments> parsed =
      parseArchiveArguments(arguments, context, exitCode);
  if (!parsed) {
    return exitCode;
  }
  // The program would end here; the command simply does.
  return restoreData(parsed->archive, {parsed->phrases, parsed->templates}, context.rozmowa) ==
                 RestoreResult::ProgramEnds
             ? kSuccess
             : kRefused;
}

int runAutoArchive(const std::vector<std::string>& arguments, CommandContext& context) {
  const std::string& label = arguments.front();
  if (std::find(kAutoArchiwumLabels.begin(), kAutoArchiwumLabels.end(), label) ==
      kAutoArchiwumLabels.end()) {
    std::string known;
    for (const std::string_view each : kAutoArchiwumLabels) {
      known += known.empty() ? "" : ", ";
      known += inQuotes(each);
    }
    return badUsage(context, "nieznana etykieta " + inQuotes(label) + "; znane: " + known);
  }
  const std::filesystem::path archive = AutoArchiwum(label);
  if (archive.empty()) {
    context.rozmowa.message("Nie można utworzyć archiwum automatycznego " + inQuotes(label) + ".",
                            "Błąd archiwizacji", Icon::Warning);
    return kRefused;
  }
  context.out << utf8(archive) << '\n';
  return kSuccess;
}

}  // namespace cenzurka
