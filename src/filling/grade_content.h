#pragma once

#include <string>

namespace cenzurka {

class TXMLParser;

// Whether a certificate ("./uczen/oceny/") or a sheet column (its "semestrN/") below `prefix`
// holds anything: a numbered grade, religion, behaviour or one of the descriptive assessments.
bool holdsGrades(const TXMLParser& document, const std::string& prefix);

}  // namespace cenzurka
