#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "printing/print_grid.h"

namespace cenzurka {

class Rozmowa;

// <root>/projektowanie/projektowanie/projektowanie/srednie.html: the list the list print dialog
// shows.
std::filesystem::path averagesListPath();

enum class StudentListOrder { ByName, ByAverage, ByNumber };

// Each writes srednie.html (replacing it) in Windows-1250, or shows why it cannot and returns
// false. `rows` are the whole printing grid in its order (grouped by class); the ticked rows are
// printed. `separator` is the decimal separator of the user's locale.

// The ticked students, each class group sorted by the order, with the mean of their averages.
bool writeStudentList(const std::vector<PrintGridRow>& rows, StudentListOrder order, char separator,
                      Rozmowa& rozmowa);
// The final grades of the one ticked student.
bool writeStudentGrades(const std::vector<PrintGridRow>& rows, char separator, Rozmowa& rozmowa);
// The grade table of the ticked students of class `klasa` of `unit`.
bool writeClassGrades(const std::vector<PrintGridRow>& rows, std::string_view klasa,
                      std::string_view unit, char separator, Rozmowa& rozmowa);

}  // namespace cenzurka
