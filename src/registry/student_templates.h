#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cenzurka {

// Certificate templates offered to the students of `unit`: those of its school kind, without
// the older ones when the unit takes only new templates; sorted.
std::vector<std::string> certificateTemplatesForUnit(std::string_view unit);

// Record-sheet templates offered with `certificate` (may be empty): the sheets that fit it by
// swiadparam.ini, else every sheet template of the unit's school kind under the same rule;
// sorted.
std::vector<std::string> sheetTemplatesForCertificate(std::string_view unit,
                                                      std::string_view certificate);

// The description shown under a template box; empty when no template is chosen.
std::string templateDescription(std::string_view name);

}  // namespace cenzurka
