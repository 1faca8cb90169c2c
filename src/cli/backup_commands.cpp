// Backup and restore of all data, and the automatic archive.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "app/backup.h"
#include "cli/command_parser.h"
#include "cli/commands.h"
#include "store/paths.h"
#include "store/rozmowa.h"

namespace cenzurka {

namespace {

// Filled during parsing: addArchiveOptions binds the options to these fields by reference, so the
// struct has to live until parse has returned.
struct ArchiveArguments {
  std::string archive;
  bool phrases = false;
  bool templates = false;
};

// ARCHIWUM.CZK [--phrases] [--templates], options in any place.
void addArchiveOptions(CommandParser& parser, ArchiveArguments& parsed) {
  // A missing path and an empty one are refused with the same text, the first through `require`,
  // the second through the check.
  parser.require(parser.app()
                     .add_option("ARCHIWUM", parsed.archive)
                     ->check(parser.because(notEmpty(), "brak ścieżki pliku archiwum")),
                 "brak ścieżki pliku archiwum");
  parser.app().add_flag("--phrases", parsed.phrases);
  parser.app().add_flag("--templates", parsed.templates);
}

}  // namespace

int runBackup(const std::vector<std::string>& arguments, CommandContext& context) {
  ArchiveArguments parsed;
  CommandParser parser("backup");
  addArchiveOptions(parser, parsed);
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  // As the backup dialog does when it opens.
  std::error_code ignored;
  // A failure here does not stop the command, and without the error code the call would throw
  // instead; the exit code rests on backUpData alone.
  std::filesystem::create_directories(archiveFolder(), ignored);
  // The two flags go in by position, phrases before templates. Swapping them would still compile
  // and exchange their meaning.
  return backUpData(fsPath(parsed.archive), {parsed.phrases, parsed.templates}, context.rozmowa)
             ? kSuccess
             : kRefused;
}

// Success is the single result ProgramEnds; any other result of restoreData gives kRefused. As in
// runBackup, the flags are passed by position.
int runRestore(const std::vector<std::string>& arguments, CommandContext& context) {
  ArchiveArguments parsed;
  CommandParser parser("restore");
  addArchiveOptions(parser, parsed);
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  // The program would end here; the command simply does.
  return restoreData(fsPath(parsed.archive), {parsed.phrases, parsed.templates}, context.rozmowa) ==
                 RestoreResult::ProgramEnds
             ? kSuccess
             : kRefused;
}

int runAutoArchive(const std::vector<std::string>& arguments, CommandContext& context) {
  std::string label;
  CommandParser parser("auto-archive");
  parser.app().positionals_at_end();
  parser.app()
      .add_option("ETYKIETA", label)
      ->required()
      ->check(parser.because(oneOf(std::vector<std::string_view>(kAutoArchiwumLabels.begin(),
                                                                 kAutoArchiwumLabels.end())),
                             [](const std::string& given) {
                               // The prefix is empty while `known` is still empty, so the list has
                               // ", " between the labels and none in front. It is built from the
                               // same array as the check, which keeps the message in step with
                               // what is accepted.
                               std::string known;
                               for (const std::string_view each : kAutoArchiwumLabels) {
                                 known += known.empty() ? "" : ", ";
                                 known += inQuotes(each);
                               }
                               return "nieznana etykieta " + inQuotes(given) + "; znane: " + known;
                             }));
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  // An empty path is how a failed archive shows itself; the user then gets a message and the
  // output stays empty.
  const std::filesystem::path archive = AutoArchiwum(label);
  if (archive.empty()) {
    context.rozmowa.message("Nie można utworzyć archiwum automatycznego " + inQuotes(label) + ".",
                            "Błąd archiwizacji", Icon::Warning);
    return kRefused;
  }
  // The path stands alone on its line, so a script can take the output as it is.
  context.out << utf8(archive) << '\n';
  return kSuccess;
}

}  // namespace cenzurka
