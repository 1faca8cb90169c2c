#pragma once

#include <optional>
#include <string>

namespace cenzurka {

struct CommandContext;

enum class ImportFormat { Classes, Edu, Sou };

// cenzurka-cli import, independent of how the command line was read. Questions a flag does not
// answer go to the conversation port: the terminal, --yes/--no, or the safe answer.
struct ImportOptions {
  ImportFormat format = ImportFormat::Classes;
  std::string file;
  std::optional<std::string> unit;        // EDU: the unit the school goes into
  std::optional<int> school;              // EDU: the school of the file, from 1
  std::optional<std::string> schoolKind;  // SOU: the kind of every unit the import creates
  std::optional<bool> replace;            // the replace question
  bool repeat = false;                    // the replace answer holds for the whole run
};

// Runs the import; an exit code of ExitCode.
int runImportCommand(const ImportOptions& options, CommandContext& context);

}  // namespace cenzurka
