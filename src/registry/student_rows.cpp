/*
 * Builds the rows of the students grid from the files on disk and answers small questions about
 * them. Both listing functions walk the unit's classes and pass each wanted class to one helper,
 * which reads every student file and fills a row. Ticks live in the rows: a reload takes them out
 * as file paths through tickedFiles and gives them back to listStudentRows. No state is kept
 * between calls.
 */
#include "registry/student_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "store/atomic_file.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/student_document.h"
#include "store/xml_parser.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

bool contains(const std::vector<fs::path>& files, const fs::path& file) {
  return std::find(files.begin(), files.end(), file) != files.end();
}

// The rows of one class, each file read once for its templates and its average.
void appendClassRows(std::string_view unit, const std::string& klasa,
                     const std::vector<fs::path>& ticked, bool tickAll,
                     std::vector<StudentRow>& rows, Rozmowa& rozmowa) {
  int lp = 0;
  for (const std::string& fileName : TFileFunctions::ListujUczniow(unit, klasa, rozmowa)) {
    StudentRow row;
    row.lp = ++lp;
    row.klasa = klasa;
    row.file = classFolder(unit, klasa) / fsPath(fileName);
    row.nazwiskoImie = utf8(row.file.stem());
    std::string bytes;
    // A file that cannot be read still gets its row, with empty templates and an average of 0.0,
    // so the count and the numbering stay complete.
    if (readWholeFile(row.file, bytes)) {
      row.wzor = rootAttributeInText(bytes, "wzor");
      row.wzorArkusza = rootAttributeInText(bytes, "wzorArkusza");
      TXMLParser document;
      row.srednia = document.loadFromMemory(bytes) ? averageGrade(document) : 0.0;
    }
    // Paths are compared as text, so a tick survives a reload because tickedFiles returns paths
    // built by this same function.
    row.zaznaczony = tickAll || contains(ticked, row.file);
    row.czerwony = isRedRow(row.srednia, row.wzor);
    rows.push_back(std::move(row));
  }
}

}  // namespace

std::vector<StudentRow> listStudentRows(std::string_view unit, const std::vector<fs::path>& ticked,
                                        Rozmowa& rozmowa) {
  std::vector<StudentRow> rows;
  for (const std::string& klasa : TFileFunctions::ListujKlasy(unit)) {
    appendClassRows(unit, klasa, ticked, false, rows, rozmowa);
  }
  return rows;
}

std::vector<StudentRow> listTickedClassRows(std::string_view unit,
                                            const std::vector<std::string>& klasy,
                                            Rozmowa& rozmowa) {
  std::vector<StudentRow> rows;
  for (const std::string& klasa : TFileFunctions::ListujKlasy(unit)) {
    // Filtering the listed classes, rather than looping over `klasy`, keeps the listing order and
    // makes repeated or unknown names harmless.
    if (std::find(klasy.begin(), klasy.end(), klasa) != klasy.end()) {
      appendClassRows(unit, klasa, {}, true, rows, rozmowa);
    }
  }
  return rows;
}

std::vector<fs::path> tickedFiles(const std::vector<StudentRow>& rows) {
  std::vector<fs::path> files;
  for (const StudentRow& row : rows) {
    if (row.zaznaczony) {
      files.push_back(row.file);
    }
  }
  return files;
}

void tickClasses(std::vector<StudentRow>& rows, const std::vector<std::string>& klasy) {
  for (StudentRow& row : rows) {
    // Assigned for every row, so earlier ticks outside `klasy` are cleared; an empty `klasy`
    // unticks everything.
    row.zaznaczony = std::find(klasy.begin(), klasy.end(), row.klasa) != klasy.end();
  }
}

bool isRedRow(double srednia, std::string_view wzor) {
  // The unrounded average is compared: 4.746 is shown as "4,75" but is not red.
  return srednia >= 4.75 && wzor != "MENiS-I/1/2" && wzor != "MENiS-I/1/2 UpośUmLekkie";
}

std::string studentCountText(std::size_t rows) {
  return "Ilość uczniów: " + std::to_string(rows);
}

std::string averageText(double srednia) {
  // Whole hundredths first, so that the text never depends on the C locale.
  const long long hundredths = std::llround(srednia * 100.0);
  char text[32];
  // Two-digit padding keeps the zero: 4.7 gives 470 hundredths, then 4 and 70, while 4.05 gives
  // "4,05".
  std::snprintf(text, sizeof text, "%lld,%02lld", hundredths / 100, hundredths % 100);
  return text;
}

}  // namespace cenzurka
