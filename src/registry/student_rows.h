#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace cenzurka {

class Rozmowa;

// One row of the students grid.
struct StudentRow {
  int lp = 0;                  // 1-based position in the class's file list
  std::string klasa;           // the grouping column
  std::string nazwiskoImie;    // display name: the file name less ".xml"
  std::string wzor;            // certificate template
  std::string wzorArkusza;     // record-sheet template
  std::filesystem::path file;  // the student file
  double srednia = 0.0;        // average grade
  bool zaznaczony = false;     // the selection box of the bulk commands
  bool czerwony = false;       // painted red: a high average on a template that does not show it
};

// All students of `unit`, class by class (sorted) and within a class in the order of its file
// list; damaged files are repaired on the way, with their messages. A row is ticked when its
// file is one of `ticked`.
std::vector<StudentRow> listStudentRows(std::string_view unit,
                                        const std::vector<std::filesystem::path>& ticked,
                                        Rozmowa& rozmowa);

// The students of the classes `klasy` of `unit` only, all ticked, as listStudentRows lists them
// after tickClasses: what a bulk command run outside the grid needs.
std::vector<StudentRow> listTickedClassRows(std::string_view unit,
                                            const std::vector<std::string>& klasy,
                                            Rozmowa& rozmowa);

// Files of the ticked rows: what a reload keeps ticked.
std::vector<std::filesystem::path> tickedFiles(const std::vector<StudentRow>& rows);

// Ticking classes in the check list: a row is ticked exactly when its class is one of `klasy`.
void tickClasses(std::vector<StudentRow>& rows, const std::vector<std::string>& klasy);

// An average of at least 4.75 on a certificate template other than "MENiS-I/1/2" and
// "MENiS-I/1/2 UpośUmLekkie".
bool isRedRow(double srednia, std::string_view wzor);

// The footer under the selection column: "Ilość uczniów: " and the number of rows.
std::string studentCountText(std::size_t rows);

// An average as the grid shows it: two decimals with a decimal comma.
std::string averageText(double srednia);

}  // namespace cenzurka
