#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cenzurka {

struct CommandContext;

// previous-version, gradebook and office: the imports that read a Firebird database.
bool isDatabaseImportFormat(std::string_view format);

// cenzurka-cli import previous-version|gradebook|office DATABASE ...; `arguments` starts with
// the format.
int runDatabaseImport(const std::vector<std::string>& arguments, CommandContext& context);

}  // namespace cenzurka
