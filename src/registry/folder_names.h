#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace cenzurka {

// Names of units, classes and students are compared as the Windows file system compares them,
// without regard to letter case (Polish letters too), so that a data root moved between systems
// never holds two names that Windows would take for one.
bool sameNameIgnoringCase(std::string_view a, std::string_view b);

// Entries whose name starts with "." are hidden, as the listings of the store treat them.
bool isHiddenEntry(const std::filesystem::path& entry);

// A sub-folder of `folder` named `name` in any letter case.
bool hasFolderIgnoringCase(const std::filesystem::path& folder, std::string_view name);

// A ".xml" file of `folder` (extension in any case) whose name less the extension is `stem` in
// any letter case, other than `except`.
bool hasXmlFileIgnoringCase(const std::filesystem::path& folder, std::string_view stem,
                            const std::filesystem::path& except = {});

// Characters of a UTF-8 name, as the name editors count them (a Polish letter is one).
std::size_t nameLength(std::string_view name);

// Names are never shortened: a name over its editor's limit is refused, except a name that is
// already stored (an older or imported one) and is kept as it is.
bool nameFitsLimit(std::string_view name, int maxLength, std::string_view storedName = {});

// Text without leading and trailing spaces, tabs and line breaks.
std::string trimmedName(std::string_view text);

}  // namespace cenzurka
