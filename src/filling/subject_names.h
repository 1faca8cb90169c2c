#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/status.h"

namespace cenzurka {

// <data root>/przedmioty.dat: the gradebook subject names offered when binding subjects, one a
// line in Windows-1250, kept sorted; a few common subjects when the file does not exist.
std::vector<std::string> loadSubjectNames();
Status saveSubjectNames(const std::vector<std::string>& names);
// Adds a name that is not empty and not yet listed, keeping the order. True when added.
bool addSubjectName(std::vector<std::string>& names, std::string_view name);

}  // namespace cenzurka
