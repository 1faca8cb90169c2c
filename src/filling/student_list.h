#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace cenzurka {

class Rozmowa;

// One row of the filling view's student list.
struct FillingStudentRow {
  std::string nazwiskoImie;  // "Nazwisko i imię": the display name
  std::string wzor;          // "Wzór świad."
  std::string wzorArkusza;   // "Wzór ark."
  bool gotowe = false;       // "Gotowe": the certificate is locked
  std::filesystem::path file;
  bool zDziennika = false;  // `import_z_dziennika` is "TAK"
  int lp = 0;               // 1 for the first file in name order
};

// The students of a class in file-name order: template names read from the files' text, the
// lock and the gradebook flag from the documents. Damaged files are repaired on the way, with
// their messages.
std::vector<FillingStudentRow> listFillingStudents(std::string_view unit, std::string_view klasa,
                                                   Rozmowa& rozmowa);

// A unit without classes chosen in the filling view.
inline constexpr std::string_view kNoClassesInUnit =
    "W wybranej jednostce nie przypisano żadnych klas. Aby przypisać jednostce klasy należy "
    "przełączyć się na zakładkę \"klasy\".";
inline constexpr std::string_view kNoClassesInUnitCaption = "Brak klas w jednostce.";

// Status bar text once a student is shown, followed by the display name.
inline constexpr std::string_view kLoadedStudentStatus = "Aktualnie załadowany uczeń: ";

}  // namespace cenzurka
