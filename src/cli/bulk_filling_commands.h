#pragma once

#include <string>
#include <utility>
#include <vector>

namespace cenzurka {

struct CommandContext;

// cenzurka-cli complete-grades: gradebook slot N goes to certificate position P (1..38, or
// kReligionPosition for religion).
struct CompleteGradesOptions {
  std::string unit;
  std::string klasa;
  std::string student;  // empty: every student of the class
  std::vector<std::pair<int, int>> map;
};

// cenzurka-cli bind-subjects: certificate position P is bound to a gradebook subject name.
struct BindSubjectsOptions {
  std::string unit;
  std::string klasa;
  std::string student;
  std::vector<std::pair<int, std::string>> names;
};

// cenzurka-cli number: register numbers into the sheet columns of page P.
struct NumberOptions {
  std::string unit;
  std::string klasa;
  std::string student;
  int page = 0;
};

// cenzurka-cli bulk-to-sheet: locked students' grades into sheet column N.
struct BulkToSheetOptions {
  std::string unit;
  std::string klasa;
  int column = 0;
};

// Each runs the filling view's command without windows; an exit code of ExitCode (refused also
// when any student was reported and passed over).
int runCompleteGradesCommand(const CompleteGradesOptions& options, CommandContext& context);
int runBindSubjectsCommand(const BindSubjectsOptions& options, CommandContext& context);
int runNumberCommand(const NumberOptions& options, CommandContext& context);
int runBulkToSheetCommand(const BulkToSheetOptions& options, CommandContext& context);

}  // namespace cenzurka
