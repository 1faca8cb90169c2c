/*
 * Tells whether part of a student document has grades by looking for the first field that is not
 * empty.
 */
#include "filling/grade_content.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "store/student_paths.h"
#include "store/xml_parser.h"

namespace cenzurka {
namespace {

// Graded outside the numbered rows besides the descriptive assessments.
constexpr std::array<std::string_view, 2> kOtherGrades = {"ocena_religia", "ocena_zachowanie"};

}  // namespace

// The prefix must end with a slash, since names are appended directly: "./uczen/oceny/" and
// "ocena_religia" give "./uczen/oceny/ocena_religia".
bool holdsGrades(const TXMLParser& document, const std::string& prefix) {
  for (int row = 1; row <= kGradeRows; ++row) {
    if (!document.readField(prefix + pola::numbered("ocena", row)).empty()) {
      return true;
    }
  }
  const auto filled = [&](std::string_view name) {
    return !document.readField(prefix + std::string(name)).empty();
  };
  return std::any_of(kDescriptiveAssessments.begin(), kDescriptiveAssessments.end(), filled) ||
         std::any_of(kOtherGrades.begin(), kOtherGrades.end(), filled);
}

}  // namespace cenzurka
