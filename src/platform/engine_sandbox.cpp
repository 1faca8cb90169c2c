/*
 * Checks the effective user id; overwrite 0 keeps an existing value.
 */
#include "platform/engine_sandbox.h"

#include <unistd.h>

#include <cstdlib>

namespace cenzurka {

void allowEngineAsRoot() {
  if (geteuid() == 0)
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
}

}  // namespace cenzurka
