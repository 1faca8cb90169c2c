#pragma once

#include <string>

#include "cli/commands.h"

namespace cenzurka {

// Unit and class names from the command line are used only when they name a listed folder, so
// that no name reaches outside the registry. Each refusal goes through the conversation port.
bool requireRegistry(CommandContext& context);
bool requireUnit(CommandContext& context, const std::string& unit);
bool requireClass(CommandContext& context, const std::string& unit, const std::string& klasa);

}  // namespace cenzurka
