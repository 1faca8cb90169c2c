#pragma once

#include <cstddef>
#include <string>

namespace cenzurka::test {

// A port on 127.0.0.1 that nobody listens on right now, for a test server to take; 0 when none.
int freeLoopbackPort();

// A throw-away password of letters and digits that cannot be mistaken for one another.
std::string randomPassword(std::size_t length);

}  // namespace cenzurka::test
