#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/temp_data_root.h"

namespace cenzurka::test {

// One student of the statistics fixture.
struct FixtureStudent {
  std::string klasa;
  std::string name;
  std::vector<std::string> grades;  // certificate grades ocena1, ocena2, ...
  bool ready = true;
  bool promoted = true;
  std::string wzor = "SP/1 świadectwo promocyjne";
};

inline constexpr std::string_view kStatisticsUnit = "Szkoła nr 1";

// A small school for the statistics reports, laid into `root` (unit kStatisticsUnit):
//  1a: Adamska Ewa 5.0 with distinction, Brzęczyk Jan 4.25, Cichy Piotr 2.0 not promoted, all
//      ready; Dudek Ola 6.0 with distinction but not ready; Hoża Zofia on the descriptive
//      template, not ready, with descriptive grades and a religion grade.
//  1b: Fik Ewa 4.0 and Gil Adam 4.25, ready (class average 4.125).
//  2a: Jasny Tomasz, not ready.   Ia: Kowal Maria 3.0, ready.   3c: no students.
void makeStatisticsSchool(const TempDataRoot& root);

// Writes the grades, the promotion, the template and the ready flag of one student.
void addFixtureStudent(const TempDataRoot& root, std::string_view unit,
                       const FixtureStudent& student);

}  // namespace cenzurka::test
