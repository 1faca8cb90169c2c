#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "store/settings.h"

namespace cenzurka {

// One page of one student document to print.
struct TListaDoDruku {
  std::string wzor;
  std::filesystem::path plik;
  int strona = 1;
  // 1 marks the last page of an A3 booklet sheet, printed first.
  int parowanie = 0;

  bool operator==(const TListaDoDruku&) const = default;
};

enum class PrintKind { Certificate, Sheet };

// A ticked row of the student grid: its file and the template of the printed kind.
struct PrintRow {
  std::filesystem::path plik;
  std::string wzor;
};

inline constexpr int kMaxPrintEntries = 80;

// A message that stops a job before anything is rendered.
struct PrintProblem {
  std::string text;
  std::string caption;
};

// The ordered print list of the ticked rows, or the problem that stops the job. Page counts come
// from the template catalogue.
struct PrintListResult {
  std::vector<TListaDoDruku> lista;
  std::optional<PrintProblem> problem;
};

// Checks that every row has a template (before anything else is done).
std::optional<PrintProblem> checkTemplatesAssigned(const std::vector<PrintRow>& rows,
                                                   PrintKind kind);
// The entries of one row, by students: its pages in the range (an A3 record sheet printed whole
// starts with its flagged last page).
std::vector<TListaDoDruku> rowEntries(const PrintRow& row, PrintKind kind,
                                      const PrintOptions& options);
// Entries of the rows in the chosen order, then the empty and too-many checks.
PrintListResult buildPrintList(const std::vector<PrintRow>& rows, PrintKind kind,
                               const PrintOptions& options);

}  // namespace cenzurka
