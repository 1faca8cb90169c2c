#pragma once

#include <string>
#include <vector>

namespace cenzurka {

struct CommandContext;

// The part of init that gives a new data root its account file with ADMINISTRATOR. The password
// is read from stdin (`fromStdin`), else typed on the terminal, else drawn at random and printed
// once, only to a terminal. An existing account file is kept as it is.
int layAccountFile(bool fromStdin, CommandContext& context);

// set-service-key [--off]: keeps the digest of the key read from the terminal or stdin, or
// switches the service login off.
int runSetServiceKey(const std::vector<std::string>& arguments, CommandContext& context);

}  // namespace cenzurka
