#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"

namespace cenzurka {

class Rozmowa;

enum ExitCode : int {
  kSuccess = 0,
  kRefused = 1,   // the operation was refused; the reason went through the conversation port
  kBadUsage = 2,  // the command line itself is wrong
};

struct CommandContext {
  Rozmowa& rozmowa;
  std::ostream& out;  // results, one item a line
  std::ostream& err;  // usage errors
};

// Runs the invocation's command on the data root already set.
int runCommand(const Invocation& invocation, CommandContext& context);

void printUsage(std::ostream& err);
void printHelp(std::ostream& out);

// A name or path as messages show it: „name”.
std::string inQuotes(std::string_view text);

// Whether `name` is one of `names` (units, classes, students as the registry lists them).
bool contains(const std::vector<std::string>& names, const std::string& name);

// Usage error of one command: prints the reason and the usage line.
int badUsage(CommandContext& context, const std::string& reason);

// "polecenie NAME przyjmuje argumenty: SYNOPSIS" (or that it takes none), from the table that
// --help prints.
std::string usageLine(std::string_view command);

// The commands, one function each; `arguments` are the words after the command's name.
int runInit(const std::vector<std::string>& arguments, CommandContext& context);
int runUnits(const std::vector<std::string>& arguments, CommandContext& context);
int runClasses(const std::vector<std::string>& arguments, CommandContext& context);
int runStudents(const std::vector<std::string>& arguments, CommandContext& context);
int runAddStudent(const std::vector<std::string>& arguments, CommandContext& context);
int runGet(const std::vector<std::string>& arguments, CommandContext& context);
int runSet(const std::vector<std::string>& arguments, CommandContext& context);
int runAttr(const std::vector<std::string>& arguments, CommandContext& context);
int runAverage(const std::vector<std::string>& arguments, CommandContext& context);
int runRepairEndings(const std::vector<std::string>& arguments, CommandContext& context);
int runTemplates(const std::vector<std::string>& arguments, CommandContext& context);
int runBind(const std::vector<std::string>& arguments, CommandContext& context);
int runAddTemplate(const std::vector<std::string>& arguments, CommandContext& context);
int runDeleteTemplate(const std::vector<std::string>& arguments, CommandContext& context);
int runRender(const std::vector<std::string>& arguments, CommandContext& context);

int runAddUnit(const std::vector<std::string>& arguments, CommandContext& context);
int runRenameUnit(const std::vector<std::string>& arguments, CommandContext& context);
int runDeleteUnit(const std::vector<std::string>& arguments, CommandContext& context);
int runAddClass(const std::vector<std::string>& arguments, CommandContext& context);
int runRenameClass(const std::vector<std::string>& arguments, CommandContext& context);
int runDeleteClass(const std::vector<std::string>& arguments, CommandContext& context);
int runRenameStudent(const std::vector<std::string>& arguments, CommandContext& context);
int runDeleteStudent(const std::vector<std::string>& arguments, CommandContext& context);
int runAssign(const std::vector<std::string>& arguments, CommandContext& context);
int runAssignBulk(const std::vector<std::string>& arguments, CommandContext& context);
int runPromote(const std::vector<std::string>& arguments, CommandContext& context);
int runApplyShared(const std::vector<std::string>& arguments, CommandContext& context);
int runTransfer(const std::vector<std::string>& arguments, CommandContext& context);
int runLock(const std::vector<std::string>& arguments, CommandContext& context);
int runUnlock(const std::vector<std::string>& arguments, CommandContext& context);
int runBackup(const std::vector<std::string>& arguments, CommandContext& context);
int runRestore(const std::vector<std::string>& arguments, CommandContext& context);
int runAutoArchive(const std::vector<std::string>& arguments, CommandContext& context);
int runPrint(const std::vector<std::string>& arguments, CommandContext& context);
int runReprint(const std::vector<std::string>& arguments, CommandContext& context);
int runPrintList(const std::vector<std::string>& arguments, CommandContext& context);
int runPhrases(const std::vector<std::string>& arguments, CommandContext& context);
int runDecline(const std::vector<std::string>& arguments, CommandContext& context);
int runReport(const std::vector<std::string>& arguments, CommandContext& context);
int runDownloadTemplates(const std::vector<std::string>& arguments, CommandContext& context);
int runTemplatesBackup(const std::vector<std::string>& arguments, CommandContext& context);
int runTemplatesRestore(const std::vector<std::string>& arguments, CommandContext& context);
int runCompleteGrades(const std::vector<std::string>& arguments, CommandContext& context);
int runBindSubjects(const std::vector<std::string>& arguments, CommandContext& context);
int runNumber(const std::vector<std::string>& arguments, CommandContext& context);
int runBulkToSheet(const std::vector<std::string>& arguments, CommandContext& context);
int runImport(const std::vector<std::string>& arguments, CommandContext& context);
int runExport(const std::vector<std::string>& arguments, CommandContext& context);

}  // namespace cenzurka
