#include "filling/grade_content.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "store/student_paths.h"
#include "store/xml_parser.h"

namespace cenzurka {
namespace {

constexpr int kGradeRows = 40;

constexpr std::array<std::string_view, 14> kGradeFields = {"ocena_religia",
                                                           "ocena_zachowanie",
                                                           "zachowanie_opisowe",
                                                           "zajecia_obowiazkowe_opisowe",
                                                           "zajecia_dodatkowe_opisowe",
                                                           "funkcjonowanie_w_srodowisku_opisowe",
                                                           "funkcjonowanie_osobiste_opisowe",
                                                           "muzyka_z_rytmika_opisowe",
                                                           "muzyka_opisowe",
                                                           "plastyka_opisowe",
                                                           "technika_opisowe",
                                                           "wychowanie_fizyczne_opisowe",
                                                           "przysposobienie_do_pracy_opisowe",
                                                           "jezyk_polski_opisowe"};

}  // namespace

bool holdsGrades(const TXMLParser& document, const std::string& prefix) {
  for (int row = 1; row <= kGradeRows; ++row) {
    if (!document.readField(prefix + pola::numbered("ocena", row)).empty()) {
      return true;
    }
  }
  return std::any_of(kGradeFields.begin(), kGradeFields.end(), [&](std::string_view name) {
    return !document.readField(prefix + std::string(name)).empty();
  });
}

}  // namespace cenzurka
