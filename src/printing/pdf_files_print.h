#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "printing/print_job.h"
#include "printing/print_list.h"
#include "store/rozmowa.h"

namespace cenzurka {

// One class of a unit with its rows to print, in listing order.
struct ClassPrintRows {
  std::string klasa;
  std::vector<PrintRow> rows;
  std::vector<std::string> names;  // the students' display names, one per row
};

// One PDF file per class, or one per student in a folder per class.
enum class PdfSplit { Class, Student };

struct PdfFilesResult {
  std::vector<std::filesystem::path> written;
  int failed = 0;  // files not made; the reason went through the conversation port
};

// Prints the classes into PDF files in `folder`, named after the class (or the class and the
// student) as the program names files. A file's rows are printed in consecutive jobs of at most
// kMaxPrintEntries entries whose PDFs are joined into the one file, written whole or not at all.
// A file that fails is reported and the others still get made. `progress` gets one Polish line a
// job, a line for a skipped class and the closing summary.
PdfFilesResult printToPdfFiles(const std::vector<ClassPrintRows>& classes,
                               const PrintJobSettings& settings, PdfSplit split,
                               const std::filesystem::path& folder, Rozmowa& rozmowa,
                               const std::function<void(const std::string&)>& progress);

}  // namespace cenzurka
