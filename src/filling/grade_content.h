#pragma once

#include <array>
#include <string>
#include <string_view>

namespace cenzurka {

class TXMLParser;

// Numbered grade rows ("ocenaN") of a certificate and of a sheet column.
inline constexpr int kGradeRows = 40;

// The descriptive assessments a certificate and a sheet column hold, the compulsory classes first.
inline constexpr std::array<std::string_view, 12> kDescriptiveAssessments = {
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
    "jezyk_polski_opisowe",
    "zachowanie_opisowe"};

// Whether a certificate ("./uczen/oceny/") or a sheet column (its "semestrN/") below `prefix`
// holds anything: a numbered grade, religion, behaviour or one of the descriptive assessments.
bool holdsGrades(const TXMLParser& document, const std::string& prefix);

}  // namespace cenzurka
