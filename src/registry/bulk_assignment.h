#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "registry/student_rows.h"

namespace cenzurka {

class Rozmowa;

enum class BulkTemplate { Certificate, Sheet };

struct BulkAssignmentResult {
  int written = 0;        // files that now carry the template
  int skippedLocked = 0;  // locked documents left alone (certificate templates only)
  int failed = 0;         // files that could not be written; they were reported
};

// The bulk buttons of the students frame: walks every row under the wait window ("Proszę
// czekać", one step a row) and writes `templateName` into the file of every ticked row, as
// `wzor` (locked documents are skipped) or as `wzorArkusza`. The page binding stays. Does
// nothing when no template is chosen.
BulkAssignmentResult assignBulk(const std::vector<StudentRow>& rows, BulkTemplate kind,
                                std::string_view templateName, Rozmowa& rozmowa);

}  // namespace cenzurka
