#include "printing/pdf_files_print.h"

#include <stdlib.h>

#include <system_error>
#include <utility>

#include "platform/pdf_converter.h"
#include "platform/pdf_joiner.h"
#include "printing/print_job_split.h"
#include "store/atomic_file.h"
#include "store/file_functions.h"
#include "store/paths.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCaption = "Błąd tworzenia wydruku";

// A private folder for the PDFs of one file's jobs, removed with them.
class PartsFolder {
 public:
  PartsFolder() {
    std::error_code error;
    const fs::path temporary = fs::temp_directory_path(error);
    if (error)
      return;
    std::string pattern = utf8(temporary / "cenzurka-wydruk-XXXXXX");
    if (::mkdtemp(pattern.data()) != nullptr)
      path_ = fsPath(pattern);
  }
  ~PartsFolder() {
    std::error_code error;
    if (!path_.empty())
      fs::remove_all(path_, error);
  }
  PartsFolder(const PartsFolder&) = delete;
  PartsFolder& operator=(const PartsFolder&) = delete;

  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// One PDF file to make: its rows and where it goes.
struct OutputFile {
  std::string klasa;
  std::string student;  // empty for a class file
  std::vector<PrintRow> rows;
  fs::path target;
};

std::string pagesText(const PrintOptions& options) {
  if (options.odStrony == options.doStrony)
    return "strona " + std::to_string(options.odStrony);
  return "strony " + std::to_string(options.odStrony) + "–" + std::to_string(options.doStrony);
}

std::string studentsText(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " uczeń" : " uczniów");
}

std::string quoted(const fs::path& path) {
  return "„" + utf8(path) + "”";
}

// The converter's own reason, its last line of error output, after a space; empty when none.
std::string converterReason(const fs::path& log) {
  std::string text;
  if (!readWholeFile(log, text))
    return {};
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
    text.pop_back();
  const std::size_t start = text.find_last_of('\n');
  text = start == std::string::npos ? text : text.substr(start + 1);
  return text.empty() ? text : " " + text;
}

// The one file of `parts`, or their pages joined, written whole over `target`.
Status writeJoined(const std::vector<fs::path>& parts, const fs::path& partsFolder,
                   const fs::path& target) {
  fs::path whole = parts.front();
  if (parts.size() > 1) {
    whole = partsFolder / "calosc.pdf";
    if (Status joined = joinPdfs(parts, whole); !joined)
      return joined;
  }
  std::string bytes;
  if (!readWholeFile(whole, bytes))
    return Status::failure("Nie można odczytać pliku " + quoted(whole) + ".");
  std::error_code error;
  fs::create_directories(target.parent_path(), error);
  if (error) {
    return Status::failure("Nie można utworzyć katalogu " + quoted(target.parent_path()) + ": " +
                           systemErrorReason(error.value()) + ".");
  }
  return writeFileAtomically(target, bytes);
}

// The jobs of one file, each rendered to its own PDF, then the file; false once reported.
bool printFile(const OutputFile& file, const std::string& counter, const PrintJobSettings& settings,
               Rozmowa& rozmowa, const std::function<void(const std::string&)>& progress) {
  if (auto problem = checkTemplatesAssigned(file.rows, settings.kind)) {
    rozmowa.message(problem->text, problem->caption, Icon::Warning);
    return false;
  }
  PartsFolder folder;
  if (folder.path().empty()) {
    rozmowa.message("Nie można utworzyć katalogu tymczasowego na części wydruku.", kCaption,
                    Icon::Error);
    return false;
  }
  const std::vector<std::vector<PrintRow>> jobs =
      splitIntoJobs(file.rows, settings.kind, settings.options);
  std::vector<fs::path> parts;
  for (std::size_t job = 0; job < jobs.size(); ++job) {
    std::string line = "Klasa " + file.klasa + ": ";
    line += file.student.empty() ? studentsText(jobs[job].size()) : file.student;
    line += ", " + pagesText(settings.options);
    if (jobs.size() > 1 || file.student.empty()) {
      line += ", zadanie " + std::to_string(job + 1) + " z " + std::to_string(jobs.size());
    }
    progress(line + counter);
    if (!buildPrintDocument(jobs[job], settings, rozmowa))
      return false;
    parts.push_back(folder.path() / ("zadanie" + std::to_string(job + 1) + ".pdf"));
    const fs::path log = folder.path() / "bledy.txt";
    const int converted =
        runPdfConverter(printDocumentPath(), utf8(parts.back()), settings.options, log);
    std::error_code error;
    fs::remove(printDocumentPath(), error);
    if (converted != 0) {
      rozmowa.message(
          "Nie można utworzyć pliku PDF " + quoted(file.target) + "." + converterReason(log),
          kCaption, Icon::Error);
      return false;
    }
  }
  if (Status written = writeJoined(parts, folder.path(), file.target); !written) {
    rozmowa.message(written.error(), kCaption, Icon::Error);
    return false;
  }
  return true;
}

std::string pdfName(const std::string& name) {
  return TFileFunctions::PoprawNazwe(name) + ".pdf";
}

}  // namespace

PdfFilesResult printToPdfFiles(const std::vector<ClassPrintRows>& classes,
                               const PrintJobSettings& settings, PdfSplit split,
                               const fs::path& folder, Rozmowa& rozmowa,
                               const std::function<void(const std::string&)>& progress) {
  std::vector<OutputFile> files;
  for (const ClassPrintRows& klasa : classes) {
    if (klasa.rows.empty()) {
      progress("Klasa " + klasa.klasa + ": brak uczniów, pominięto");
      continue;
    }
    if (split == PdfSplit::Class) {
      files.push_back({klasa.klasa, {}, klasa.rows, folder / fsPath(pdfName(klasa.klasa))});
      continue;
    }
    const fs::path classFolder = folder / fsPath(TFileFunctions::PoprawNazwe(klasa.klasa));
    for (std::size_t i = 0; i < klasa.rows.size(); ++i) {
      files.push_back({klasa.klasa,
                       klasa.names[i],
                       {klasa.rows[i]},
                       classFolder / fsPath(pdfName(klasa.names[i]))});
    }
  }
  PdfFilesResult result;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string counter =
        split == PdfSplit::Student
            ? ", plik " + std::to_string(i + 1) + " z " + std::to_string(files.size())
            : std::string();
    if (printFile(files[i], counter, settings, rozmowa, progress)) {
      result.written.push_back(files[i].target);
    } else {
      progress("Klasa " + files[i].klasa +
               (files[i].student.empty() ? "" : ": " + files[i].student) +
               ": nie utworzono pliku " + quoted(files[i].target));
      ++result.failed;
    }
  }
  progress("Zapisano plików PDF: " + std::to_string(result.written.size()) + ", nie udało się: " +
           std::to_string(result.failed) + " (katalog " + quoted(folder) + ")");
  return result;
}

}  // namespace cenzurka
