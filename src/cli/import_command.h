#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cenzurka {

struct CommandContext;

enum class ImportFormat { Classes, Edu, Sou, Qnt, Hermes, Recruitment };

// cenzurka-cli import of a school program's file, independent of how the command line was read.
// Questions a flag does not answer go to the conversation port (the terminal, --yes/--no, or the
// safe answer) or take the safe answer and are reported.
struct ImportOptions {
  ImportFormat format = ImportFormat::Classes;
  std::string file;
  std::optional<std::string> unit;        // EDU: the unit the school goes into; QNT: the name of
                                          // every unit code; recruitment: the unit's name
  std::optional<int> school;              // EDU: the school of the file, from 1
  std::optional<int> level;               // Hermes: the level of the classes, 1-20
  std::optional<std::string> schoolKind;  // the kind of every unit the import creates
  std::optional<bool> replace;            // the replace question
  bool repeat = false;                    // the replace answer holds for the whole run
};

// Runs the import; an exit code of ExitCode.
int runImportCommand(const ImportOptions& options, CommandContext& context);

// One format of `cenzurka-cli import`: `arguments` are those after the format's name. Every
// format is one line of the format table in import_commands.cpp.
using ImportFormatRunner = int (*)(const std::vector<std::string>& arguments,
                                   CommandContext& context);

}  // namespace cenzurka
