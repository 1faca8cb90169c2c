#include "registry/student_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "store/file_functions.h"
#include "store/paths.h"
#include "store/student_document.h"
#include "store/xml_parser.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

double averageOf(const fs::path& file) {
  TXMLParser document;
  return document.load(file) ? averageGrade(document) : 0.0;
}

bool contains(const std::vector<fs::path>& files, const fs::path& file) {
  return std::find(files.begin(), files.end(), file) != files.end();
}

}  // namespace

std::vector<StudentRow> listStudentRows(std::string_view unit, const std::vector<fs::path>& ticked,
                                        Rozmowa& rozmowa) {
  std::vector<StudentRow> rows;
  for (const std::string& klasa : TFileFunctions::ListujKlasy(unit)) {
    int lp = 0;
    for (const std::string& fileName : TFileFunctions::ListujUczniow(unit, klasa, rozmowa)) {
      StudentRow row;
      row.lp = ++lp;
      row.klasa = klasa;
      row.file = classFolder(unit, klasa) / fsPath(fileName);
      row.nazwiskoImie = utf8(row.file.stem());
      row.wzor = readWzorFast(row.file);
      row.wzorArkusza = readWzorArkuszaFast(row.file);
      row.srednia = averageOf(row.file);
      row.zaznaczony = contains(ticked, row.file);
      row.czerwony = isRedRow(row.srednia, row.wzor);
      rows.push_back(std::move(row));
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
    row.zaznaczony = std::find(klasy.begin(), klasy.end(), row.klasa) != klasy.end();
  }
}

bool isRedRow(double srednia, std::string_view wzor) {
  return srednia >= 4.75 && wzor != "MENiS-I/1/2" && wzor != "MENiS-I/1/2 UpośUmLekkie";
}

std::string studentCountText(std::size_t rows) {
  return "Ilość uczniów: " + std::to_string(rows);
}

std::string averageText(double srednia) {
  // Whole hundredths first, so that the text never depends on the C locale.
  const long long hundredths = std::llround(srednia * 100.0);
  char text[32];
  std::snprintf(text, sizeof text, "%lld,%02lld", hundredths / 100, hundredths % 100);
  return text;
}

}  // namespace cenzurka
